#pragma once
// What a frame driver calls once per frame after the input is gathered and before the frame
// runs, with the input and the time the frame is about to run for: playback replaces them here,
// recording captures them.

#include <cstdint>
#include <functional>

#include "engine/input/input.h"

namespace engine {

using FrameInputHook =
    std::function<void(Input& input, std::uint64_t frameIndex, float& deltaSeconds)>;

}  // namespace engine
