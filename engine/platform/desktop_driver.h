#pragma once
// Runs frames in the window: pumps SDL events into the input, runs a frame, swaps buffers
// and paces to the frame loop's target rate. Quits on the window's close, Ctrl+Q, SIGTERM or
// SIGINT (Escape is a key like the others: the game's back button), and stops before the next
// frame once the loop is aborted.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/input/input.h"
#include "engine/platform/frame_input_hook.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_loop.h"

namespace engine {

struct DesktopRun {
    std::uint64_t Frames = 0;  // 0 runs until quit
    std::optional<float> FixedDeltaSeconds;
    FrameInputHook InputHook;
    // Asked before each frame; the run ends once it answers true.
    std::function<bool()> Until;
};

enum class DesktopRunEnd { Quit, FramesDone, Aborted };

DesktopRunEnd RunDesktop(FrameLoop& loop, Window& window, Input& input, const DesktopRun& run);

}  // namespace engine
