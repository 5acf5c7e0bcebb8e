// The best game's reader: any text is a game recording or a DataFileError, and a recording it
// reads is written back to text that reads as the same game.

#include <cstdlib>

#include "app/product.h"
#include "engine/core/json_fields.h"
#include "fuzz/fuzz_support.h"
#include "game/persistence/game_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The shipped tuning's field: four places per stack, a bar of ten points.
    const game::SaveLimits limits{4, 10};
    const engine::RecordingFormat& input = app::RecordingFormat();
    game::GameRecording read;
    try {
        read = game::ParseGameRecording(std::string(fuzz::Text(data, size)), "BestGame.txt", input,
                                        limits);
    } catch (const engine::DataFileError&) {
        return 0;
    }
    const game::GameRecording again = game::ParseGameRecording(game::GameRecordingText(read, input),
                                                               "BestGame.txt", input, limits);
    if (again.Score != read.Score || again.Settings != read.Settings ||
        again.SavedGame != read.SavedGame || again.RandomState != read.RandomState ||
        again.Input.Length() != read.Input.Length()) {
        std::abort();
    }
    return 0;
}
