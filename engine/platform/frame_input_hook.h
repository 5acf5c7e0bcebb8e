#pragma once
// What a frame driver calls once per frame after the input is gathered and before the frame
// runs: scripted playback replaces the input here, recording captures it.

#include <cstdint>
#include <functional>

#include "engine/input/input.h"

namespace engine {

using FrameInputHook = std::function<void(Input& input, std::uint64_t frameIndex)>;

}  // namespace engine
