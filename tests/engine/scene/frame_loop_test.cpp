/*
 * Checks the order of work in a frame, the clock the loop keeps and what happens when steps are
 * replaced, removed or throw. The tests hang callbacks on a FrameLoop with SetStep and put Probe
 * behaviours in its scene; both write to one journal, whose order after RunFrame shows the order
 * of the work. Adding a Probe to an active object already writes Awake and OnEnable, so the tests
 * with a Probe clear the journal before comparing it.
 */
#include "engine/scene/frame_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Probe;

TEST(FrameLoop, RunsTheStepsInTheFixedOrder) {
    Journal journal;
    Scene scene;
    FrameLoop loop(scene);
    SceneObject& object = scene.CreateObject("a");
    Probe& probe = object.AddComponent<Probe>(journal, "p");
    // Each of these updates starts a new routine, and even a zero wait lasts until the next frame;
    // that is why the first frame logs no routine.
    probe.OnUpdate = [&] {
        probe.StartRoutine(Routine().Wait(0.0f).Do([&] { journal.push_back("routine"); }));
    };
    journal.clear();
    // The steps are set in a different order from the one they run in, so the result cannot come
    // from the order of registration.
    loop.SetStep(FrameStep::Render, [&](const FrameTime&) { journal.push_back("render"); });
    loop.SetStep(FrameStep::Tweens, [&](const FrameTime&) { journal.push_back("tweens"); });
    loop.SetStep(FrameStep::Physics, [&](const FrameTime&) { journal.push_back("physics"); });
    loop.SetStep(FrameStep::Input, [&](const FrameTime&) { journal.push_back("input"); });
    loop.RunFrame(0.01f, 0.0);
    loop.RunFrame(0.01f, 0.0);
    object.GetComponent<Probe>()->OnUpdate = [&] { scene.Destroy(object); };
    loop.RunFrame(0.01f, 0.0);
    EXPECT_EQ(
        journal,
        (Journal{// first frame
                 "input", "physics", "p.Start", "p.Update", "tweens", "p.LateUpdate", "render",
                 // second: the routine of the first frame resumes
                 "input", "physics", "p.Update", "tweens", "routine", "p.LateUpdate", "render",
                 // third: the object leaves from its update, so its routine ends
                 // and it gets no late update; it goes before rendering
                 "input", "physics", "p.Update", "tweens", "p.OnDisable", "p.OnDestroy",
                 "render"}));
}

TEST(FrameLoop, KeepsTheClock) {
    Scene scene;
    FrameLoop loop(scene);
    std::vector<FrameTime> seen;
    loop.SetStep(FrameStep::Input, [&](const FrameTime& time) { seen.push_back(time); });
    EXPECT_EQ(loop.FrameCount(), 0u);
    loop.RunFrame(0.5f, 0.75);
    loop.RunFrame(0.25f, 2.0);
    // The negative delta counts as 0: time stays at 0.5 + 0.25 = 0.75, while the frame itself is
    // still counted.
    loop.RunFrame(-1.0f, 2.5);  // a clock never runs back
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0].DeltaTime, 0.5f);
    EXPECT_DOUBLE_EQ(seen[0].Time, 0.5);
    EXPECT_DOUBLE_EQ(seen[0].RealTimeSinceStart, 0.75);
    EXPECT_EQ(seen[0].FrameCount, 0u);
    EXPECT_DOUBLE_EQ(seen[1].Time, 0.75);
    EXPECT_EQ(seen[1].FrameCount, 1u);
    EXPECT_FLOAT_EQ(seen[2].DeltaTime, 0.0f);
    EXPECT_DOUBLE_EQ(seen[2].Time, 0.75);
    EXPECT_EQ(loop.FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(scene.Time().Time, 0.75);
    // The scene holds the index of the latest frame, which starts at 0, while the loop counts
    // finished frames: 2 against 3.
    EXPECT_EQ(scene.Time().FrameCount, 2u);
    EXPECT_EQ(&loop.GetScene(), &scene);
}

TEST(FrameLoop, AStandInTakesTheFramesWhileTheSceneWaits) {
    Journal journal;
    Scene scene;
    FrameLoop loop(scene);
    scene.CreateObject("a").AddComponent<Probe>(journal, "p");
    loop.SetStep(FrameStep::Input, [&](const FrameTime&) { journal.push_back("input"); });
    loop.RunFrame(0.01f, 0.0);
    std::vector<float> standInDeltas;
    loop.SetStandIn([&](float delta, double) {
        standInDeltas.push_back(delta);
        if (standInDeltas.size() == 2) {
            loop.SetStandIn({});
        }
    });
    journal.clear();
    loop.RunFrame(0.02f, 0.0);
    loop.RunFrame(0.03f, 0.0);
    EXPECT_EQ(journal, Journal{});
    EXPECT_EQ(loop.FrameCount(), 1u) << "the waiting scene's clock stood still";
    loop.RunFrame(0.04f, 0.0);
    EXPECT_EQ(standInDeltas, (std::vector<float>{0.02f, 0.03f}));
    EXPECT_EQ(journal, (Journal{"input", "p.Update", "p.LateUpdate"}));
    EXPECT_NEAR(scene.Time().Time, 0.05, 1e-6) << "the frames a stand-in took never counted";
}

TEST(FrameLoop, AFixedFrameTimeMakesRoutinesExact) {
    Scene scene;
    FrameLoop loop(scene);
    class Host : public Component {};
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    int doneAtFrame = -1;
    // Inside a frame FrameCount still excludes that frame, so the 120th reads 119. A wait whose
    // rounded sum fell just short of one second would end a frame later and read 120.
    host.StartRoutine(
        Routine().Wait(1.0f).Do([&] { doneAtFrame = static_cast<int>(loop.FrameCount()); }));
    for (int i = 0; i < 200; ++i) {
        loop.RunFrame(1.0f / 120.0f, 0.0);
    }
    EXPECT_EQ(doneAtFrame, 119);  // the 120th frame, one second in
}

TEST(FrameLoop, AThrowingStepIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Journal journal;
    Scene scene;
    FrameLoop loop(scene);
    scene.CreateObject("a").AddComponent<Probe>(journal, "p");
    journal.clear();
    loop.SetStep(FrameStep::Physics,
                 [](const FrameTime&) { throw std::runtime_error("bad contact"); });
    loop.SetStep(FrameStep::Render, [&](const FrameTime&) { journal.push_back("render"); });
    loop.RunFrame(0.01f, 0.0);
    // Physics fails before the first Start, yet the hooks and the render step after it still run
    // and the frame is counted.
    EXPECT_EQ(journal, (Journal{"p.Start", "p.Update", "p.LateUpdate", "render"}));
    EXPECT_TRUE(log.Contains("physics step"));
    EXPECT_TRUE(log.Contains("bad contact"));
    EXPECT_EQ(loop.FrameCount(), 1u);
}

TEST(FrameLoop, StepsCanBeReplacedAndRemovedEvenWhileTheyRun) {
    Journal journal;
    Scene scene;
    FrameLoop loop(scene);
    // The new step waits for the next frame, so the first logs "old", the second "new" and the
    // third nothing. The inner lambda's captures refer to the test's own journal and loop, not to
    // the outer lambda, so they stay valid once that lambda is replaced.
    loop.SetStep(FrameStep::Input, [&](const FrameTime&) {
        journal.push_back("old");
        loop.SetStep(FrameStep::Input, [&](const FrameTime&) {
            journal.push_back("new");
            loop.SetStep(FrameStep::Input, {});
        });
    });
    loop.RunFrame(0.01f, 0.0);
    loop.RunFrame(0.01f, 0.0);
    loop.RunFrame(0.01f, 0.0);
    EXPECT_EQ(journal, (Journal{"old", "new"}));
}

}  // namespace
}  // namespace engine
