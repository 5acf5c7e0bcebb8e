#include "engine/platform/storage_sync.h"

namespace engine {

// Atomic writes sync the file and its folder themselves.
void SyncStorage() {}

}  // namespace engine
