/*
 * Runs each frame in a fixed order: stop checks, delta, BeginFrame, hook, RunFrame. The hook takes
 * delta by reference, so a value it writes there is the one the frame runs with.
 */
#include "engine/platform/headless_driver.h"

#include "engine/platform/frame_clock.h"

namespace engine {

void RunHeadless(FrameLoop& loop, Input& input, const HeadlessRun& run) {
    FrameClock clock(run.FixedDeltaSeconds);
    for (std::uint64_t frame = 0; (run.Frames == 0 || frame < run.Frames) && !loop.AbortReason();
         ++frame) {
        if (run.Until && run.Until()) {
            return;
        }
        float delta = clock.StartFrame();
        input.BeginFrame();
        if (run.InputHook) {
            run.InputHook(input, frame, delta);
        }
        loop.RunFrame(delta, clock.RealTimeSeconds());
    }
}

}  // namespace engine
