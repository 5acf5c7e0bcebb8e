// The saved-game reader: any text is a game or a DataFileError, and a game it reads is written
// back to text that reads as the same game.

#include <cstdlib>

#include "engine/core/json_fields.h"
#include "fuzz/fuzz_support.h"
#include "game/persistence/save_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The shipped tuning's field: four places per stack, a bar of ten points.
    const game::SaveLimits limits{4, 10};
    game::SaveData read;
    try {
        read = game::ParseSaveData(fuzz::Text(data, size), "GameSave.txt", limits);
    } catch (const engine::DataFileError&) {
        return 0;
    }
    if (game::ParseSaveData(game::SerializeSaveData(read), "GameSave.txt", limits) != read) {
        std::abort();
    }
    return 0;
}
