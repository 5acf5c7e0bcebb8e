// The input recording's reader: any text is a recording or an std::runtime_error, and every
// frame of a recording it reads can be played.

#include <sstream>
#include <stdexcept>
#include <string>

#include "app/product.h"
#include "engine/input/input_recording.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text{std::string(fuzz::Text(data, size))};
    engine::InputRecording recording;
    try {
        recording = engine::InputRecording::Parse(text, "input.txt", app::RecordingFormat());
    } catch (const std::runtime_error&) {
        return 0;
    }
    // Sampled, since the last frame may be far off: the first ones and the last.
    const std::uint64_t length = recording.Length();
    for (std::uint64_t frame = 0; frame < length && frame < 64; ++frame) {
        recording.FrameAt(frame);
    }
    recording.FrameAt(length);
    return 0;
}
