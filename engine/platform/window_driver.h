#pragma once
// Drives a windowed run's frames. On the desktop it loops and returns once the run has ended;
// in a browser, which calls each frame itself, it returns at once and the frames go on after
// the caller has returned. Either way `ended` is called once after the last frame, with how
// the run ended, and returns the program's exit status.

#include <functional>
#include <memory>
#include <optional>

#include "engine/input/input.h"
#include "engine/platform/desktop_driver.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_loop.h"

namespace engine {

struct WindowRun {
    DesktopRun Frames;
    std::function<int(DesktopRunEnd)> Ended;
    // Owns everything the frames use (the loop, the window, the input and what they reach);
    // let go after `Ended`.
    std::shared_ptr<void> Owner;
};

// The exit status once the run has ended; empty while the browser goes on calling frames.
std::optional<int> DriveWindow(FrameLoop& loop, Window& window, Input& input, WindowRun run);

}  // namespace engine
