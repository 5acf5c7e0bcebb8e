/*
 * Drives a FrameLoop through RunHeadless and looks at each frame from inside, by a callback set as
 * the Input step. In a frame the hook, if there is one, runs first and may change the input and
 * the frame time; the step then sees the result. The checks on the recorded values come after the
 * run has returned.
 */
#include "engine/platform/headless_driver.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

TEST(HeadlessDriverTest, RunsFramesWithFixedTimeAndInputBeforeTheInputStep) {
    Scene scene;
    FrameLoop loop(scene);
    Input input;
    std::vector<std::uint64_t> hookFrames;
    std::vector<bool> seenDown;
    std::vector<float> deltas;
    loop.SetStep(FrameStep::Input, [&](const FrameTime& time) {
        seenDown.push_back(input.GetPointerDown());
        deltas.push_back(time.DeltaTime);
    });
    HeadlessRun run;
    run.Frames = 4;
    run.FixedDeltaSeconds = 0.02f;
    run.InputHook = [&](Input& frameInput, std::uint64_t frame, float& deltaSeconds) {
        hookFrames.push_back(frame);
        // The first two flags are set in frame 2 alone; frame 3 applies them cleared, so the press
        // is seen once, at index 2 of seenDown.
        frameInput.ApplyFrame({frame == 2, frame == 2, false, {1.0f, 2.0f}, {}});
        // Holds in frame 2 as well, after the change made in frame 1: the hook starts from the
        // fixed time again.
        EXPECT_EQ(deltaSeconds, 0.02f);
        if (frame == 1) {
            deltaSeconds = 0.05f;
        }
    };
    RunHeadless(loop, input, run);
    EXPECT_EQ(loop.FrameCount(), 4u);
    EXPECT_EQ(hookFrames, (std::vector<std::uint64_t>{0, 1, 2, 3}));
    EXPECT_EQ(seenDown, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(deltas, (std::vector<float>{0.02f, 0.05f, 0.02f, 0.02f}))
        << "the hook's time is the frame's";
}

TEST(HeadlessDriverTest, WithoutFixedTimeDeltasAreRealAndBounded) {
    Scene scene;
    FrameLoop loop(scene);
    Input input;
    std::vector<float> deltas;
    loop.SetStep(FrameStep::Input,
                 [&](const FrameTime& time) { deltas.push_back(time.DeltaTime); });
    RunHeadless(loop, input,
                {.Frames = 3, .FixedDeltaSeconds = std::nullopt, .InputHook = {}, .Until = {}});
    ASSERT_EQ(deltas.size(), 3u);
    for (float delta : deltas) {
        EXPECT_GE(delta, 0.0f);
        // A real delta depends on the machine, so the test checks a range and no exact value.
        EXPECT_LE(delta, 1.0f / 3.0f);
    }
}

// A start that failed leaves nothing to run: no frame after the abort, none at all when it came
// before the first, and the first reason stays.
TEST(HeadlessDriverTest, StopsBeforeTheNextFrameOnceTheLoopIsAborted) {
    Scene scene;
    FrameLoop loop(scene);
    Input input;
    loop.SetStep(FrameStep::Input, [&](const FrameTime& time) {
        // Frames count from 0, so this is the third; it is still counted, which makes 3.
        if (time.FrameCount == 2) {
            loop.Abort("first reason");
            loop.Abort("second reason");
        }
    });
    RunHeadless(loop, input,
                {.Frames = 10, .FixedDeltaSeconds = 0.01f, .InputHook = {}, .Until = {}});
    EXPECT_EQ(loop.FrameCount(), 3u);
    EXPECT_EQ(loop.AbortReason(), "first reason");
    // The abort stays with the loop, so a second run adds no frame.
    RunHeadless(loop, input,
                {.Frames = 10, .FixedDeltaSeconds = 0.01f, .InputHook = {}, .Until = {}});
    EXPECT_EQ(loop.FrameCount(), 3u);
}

}  // namespace
}  // namespace engine
