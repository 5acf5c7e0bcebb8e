#pragma once
// A windowed run as the platform drives it (Platform::RunFrames). On the desktop the frames
// run in a loop that returns once the run has ended; in a browser, which calls each frame
// itself, the call returns at once and the frames go on after the caller has returned. Either
// way `Ended` is called once after the last frame, with how the run ended, and returns the
// program's exit status.

#include <functional>
#include <memory>

#include "engine/platform/desktop_driver.h"

namespace engine {

struct WindowRun {
    DesktopRun Frames;
    std::function<int(DesktopRunEnd)> Ended;
    // Owns everything the frames use (the loop, the window, the input and what they reach);
    // let go after `Ended`.
    std::shared_ptr<void> Owner;
};

}  // namespace engine
