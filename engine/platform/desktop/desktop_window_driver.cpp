/*
 * Blocks in RunDesktop until the loop ends, then run.Ended turns that into the result.
 */
#include "engine/platform/platform.h"

namespace engine {

std::optional<int> Platform::RunFrames(FrameLoop& loop, Window& window, Input& input,
                                       WindowRun run) {
    return run.Ended(RunDesktop(loop, window, input, run.Frames));
}

}  // namespace engine
