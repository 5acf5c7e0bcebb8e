#include "engine/platform/window_driver.h"

namespace engine {

std::optional<int> DriveWindow(FrameLoop& loop, Window& window, Input& input, WindowRun run) {
    return run.Ended(RunDesktop(loop, window, input, run.Frames));
}

}  // namespace engine
