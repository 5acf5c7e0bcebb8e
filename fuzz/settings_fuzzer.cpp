// The settings store's reader: any text is a set of values or an std::invalid_argument.

#include <stdexcept>

#include "engine/platform/key_value_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::KeyValueStore::Parse(fuzz::Text(data, size));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
