#include <emscripten.h>

#include "engine/platform/storage_sync.h"

namespace engine {

// The page's storage script (web_storage.js) owns the copying; without IndexedDB it is absent.
void SyncStorage() {
    EM_ASM({
        if (Module.syncStorage) {
            Module.syncStorage();
        }
    });
}

}  // namespace engine
