// The tuning file's reader: any text is a tuning within its ranges or a DataFileError.

#include "engine/core/json_fields.h"
#include "fuzz/fuzz_support.h"
#include "game/records/game_static_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        game::ParseGameStaticData(fuzz::Text(data, size), "game_static_data.json");
    } catch (const engine::DataFileError&) {
    }
    return 0;
}
