/*
 * Takes the platform through its whole life twice in one process: start, open a window, run two
 * frames, report the end and shut down. It needs a display and is skipped without one.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include "display.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Each platform ends SDL when it goes, so the next one must be able to start it again.
TEST(PlatformTest, OneAfterAnotherEachOpensAWindowAndRunsFrames) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display (run under xvfb-run to create a real window)";
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Platform platform;
        // Declared after the platform and so destroyed before it, while SDL is still running.
        const std::unique_ptr<Window> window = platform.OpenWindow(
            {.Title = "test", .Width = 64, .Height = 48, .Samples = 0, .Visible = false});
        EXPECT_EQ(window->DrawableWidth(), 64);
        Scene scene;
        FrameLoop loop(scene);
        Input input;
        const DesktopRun run{.Frames = 2, .FixedDeltaSeconds = 0.01f, .InputHook = {}, .Until = {}};
        std::optional<DesktopRunEnd> ended;
        // Receives the reason the run ended, and its return value becomes the result of RunFrames;
        // 7 is there only to be recognised.
        const auto end = [&ended](DesktopRunEnd how) {
            ended = how;
            return 7;
        };
        EXPECT_EQ(platform.RunFrames(loop, *window, input, {run, end, nullptr}), 7);
        EXPECT_EQ(ended, DesktopRunEnd::FramesDone);
        EXPECT_EQ(loop.FrameCount(), 2u);
    }
}

}  // namespace
}  // namespace engine
