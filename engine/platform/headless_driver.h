#pragma once
// Runs frames back to back without a window: for tests, benchmarks and --headless runs.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/input/input.h"
#include "engine/platform/frame_input_hook.h"
#include "engine/scene/frame_loop.h"

namespace engine {

struct HeadlessRun {
    // 0 runs until Until says so.
    std::uint64_t Frames = 1;
    // Seconds per frame; the real elapsed time between frames when empty.
    std::optional<float> FixedDeltaSeconds;
    FrameInputHook InputHook;
    // Asked before each frame; the run ends once it answers true.
    std::function<bool()> Until;
};

// The input is updated before each frame's Input step, so everything in the frame sees it.
// Stops early, before the next frame, once the loop is aborted.
void RunHeadless(FrameLoop& loop, Input& input, const HeadlessRun& run);

}  // namespace engine
