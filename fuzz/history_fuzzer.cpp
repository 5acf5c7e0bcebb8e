// The records history reader: any text is a history or a DataFileError, and a history it reads
// is written back to text that reads as the same history.

#include <cstdlib>

#include "engine/core/json_fields.h"
#include "fuzz/fuzz_support.h"
#include "game/persistence/history_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::PlayHistory read;
    try {
        read = game::ParsePlayHistory(fuzz::Text(data, size), "History.json");
    } catch (const engine::DataFileError&) {
        return 0;
    }
    if (game::ParsePlayHistory(game::SerializePlayHistory(read), "History.json") != read) {
        std::abort();
    }
    return 0;
}
