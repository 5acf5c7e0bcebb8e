/*
 * Exercises routines from the outside: a chain of Do and Wait steps is built, StartRoutine hands
 * it to a component and returns a handle, and StepFrame advances the scene so that waits can run
 * out. What is checked straight after StartRoutine shows which actions ran at once; what is
 * checked after StepFrame shows what the elapsed time released. Actions write to a journal or
 * counter captured by reference, so those locals are declared before the scene and outlive it. The
 * later tests cover stopping, the owner's destruction or inactivity, nested starts and throwing
 * actions.
 */
#include "engine/scene/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::StepFrame;

// Adds nothing of its own, because starting and stopping routines comes with the component base
// class.
class Host : public Component {};

TEST(Routine, RunsItsLeadingActionsAtOnceAndTheRestAfterItsWaits) {
    Journal journal;
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(Routine()
                                                 .Do([&] { journal.push_back("first"); })
                                                 .Do([&] { journal.push_back("second"); })
                                                 .Wait(0.5f)
                                                 .Do([&] { journal.push_back("after wait"); })
                                                 .Wait(0.2f)
                                                 .Do([&] { journal.push_back("last"); }));
    EXPECT_EQ(journal, (Journal{"first", "second"}));
    EXPECT_TRUE(handle.IsRunning());
    // Four frames make 0.4 s, short of the 0.5 s wait, so the journal must still hold just the two
    // leading entries.
    for (int frame = 1; frame <= 4; ++frame) {
        StepFrame(scene, 0.1f);
    }
    EXPECT_EQ(journal.size(), 2u);
    StepFrame(scene, 0.1f);  // 0.5 s have passed
    EXPECT_EQ(journal.back(), "after wait");
    // The 0.2 s wait counts from the frame that ran "after wait", so this frame leaves 0.1 s to go
    // and the next one releases "last".
    StepFrame(scene, 0.1f);
    EXPECT_EQ(journal.size(), 3u);
    StepFrame(scene, 0.1f);
    EXPECT_EQ(journal.back(), "last");
    // The handle reports the end in the same frame as the last action; no further frame is needed
    // to finish the chain.
    EXPECT_FALSE(handle.IsRunning());
    StepFrame(scene, 0.1f);
    EXPECT_EQ(journal.size(), 4u);
}

TEST(Routine, AWaitOfZeroLastsUntilTheNextFrame) {
    int steps = 0;
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    // A negative wait behaves like a zero one. Neither may be skipped: each holds the chain back
    // until another frame is stepped.
    host.StartRoutine(Routine().Wait(0.0f).Do([&] { ++steps; }).Wait(-1.0f).Do([&] { ++steps; }));
    EXPECT_EQ(steps, 0);
    // A frame of length zero adds no time, so the release has to come from the frame itself. The
    // two waits take two such frames, hence 1 and then 2.
    StepFrame(scene, 0.0f);
    EXPECT_EQ(steps, 1);
    StepFrame(scene, 0.0f);
    EXPECT_EQ(steps, 2);
}

TEST(Routine, AWaitStartedDuringAFrameCountsFromThatFrame) {
    Journal journal;
    Scene scene;
    // Moves the scene's clock off zero first, so a wait wrongly measured from the start of the
    // scene would end too early below.
    StepFrame(scene, 0.25f);
    testing::Probe& probe = scene.CreateObject("host").AddComponent<testing::Probe>(journal, "p");
    probe.OnUpdate = [&] {
        // Limits the start to a single update; otherwise later frames would start further routines
        // and add more entries.
        if (probe.Updates == 1) {
            probe.StartRoutine(Routine().Wait(0.5f).Do([&] { journal.push_back("done"); }));
        }
    };
    StepFrame(scene, 0.25f);  // started here
    StepFrame(scene, 0.25f);
    EXPECT_EQ(journal.back(), "p.LateUpdate");
    StepFrame(scene, 0.25f);  // 0.5 s later, before the late update
    // Stops the test on a short journal, because size() - 2 is unsigned and would wrap round to a
    // huge index below.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "done");
}

TEST(Routine, ARoutineWithoutWaitsFinishesAtOnce) {
    int steps = 0;
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(Routine().Do([&] { ++steps; }));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(handle.IsRunning());
    // A handle made without a routine counts as not running, and stopping it is allowed.
    EXPECT_FALSE(RoutineHandle().IsRunning());
    RoutineHandle().Stop();  // nothing to stop
}

TEST(Routine, StoppingEndsIt) {
    int steps = 0;
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    // The steps 1, 10 and 100 make the sum tell which routines ran: 110 means the second and third
    // did and the stopped first did not.
    RoutineHandle first = host.StartRoutine(Routine().Wait(0.1f).Do([&] { steps += 1; }));
    RoutineHandle second = host.StartRoutine(Routine().Wait(0.1f).Do([&] { steps += 10; }));
    host.StartRoutine(Routine().Wait(0.1f).Do([&] { steps += 100; }));
    first.Stop();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    StepFrame(scene, 0.1f);
    EXPECT_EQ(steps, 110);
    first.Stop();  // stopping a finished routine does nothing

    RoutineHandle fourth = host.StartRoutine(Routine().Wait(0.1f).Do([&] { steps += 1000; }));
    RoutineHandle fifth = host.StartRoutine(Routine().Wait(0.1f).Do([&] { steps += 1000; }));
    // Ends both waiting routines in one call. Had either survived, the next frame would have
    // lifted the sum from 110 to at least 1110.
    host.StopAllRoutines();
    EXPECT_FALSE(fourth.IsRunning());
    EXPECT_FALSE(fifth.IsRunning());
    StepFrame(scene, 0.1f);
    EXPECT_EQ(steps, 110);
}

TEST(Routine, StopAllRoutinesLeavesOtherComponentsRoutines) {
    int steps = 0;
    Scene scene;
    SceneObject& object = scene.CreateObject("host");
    // Both components sit on one object, so the result of 10 shows that routines belong to the
    // component that started them and not to the object.
    Host& a = object.AddComponent<Host>();
    Host& b = object.AddComponent<Host>();
    a.StartRoutine(Routine().Wait(0.1f).Do([&] { steps += 1; }));
    b.StartRoutine(Routine().Wait(0.1f).Do([&] { steps += 10; }));
    a.StopAllRoutines();
    StepFrame(scene, 0.1f);
    EXPECT_EQ(steps, 10);
}

TEST(Routine, AnActionMayStopItsOwnRoutine) {
    int steps = 0;
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Routine()
                          .Wait(0.1f)
                          .Do([&] {
                              ++steps;
                              // Stops the routine from inside its own action. The action still
                              // returns normally, but the one after it, which has no wait before
                              // it, must not run, so the stop has to take effect between two steps
                              // of the same frame.
                              host.StopAllRoutines();
                          })
                          .Do([&] { ++steps; }));
    StepFrame(scene, 0.1f);
    EXPECT_EQ(steps, 1);
}

TEST(Routine, EndsSilentlyWithItsOwner) {
    int steps = 0;
    Scene scene;
    SceneObject& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(Routine().Wait(0.1f).Do([&] { ++steps; }));
    SceneObject& other = scene.CreateObject("other");
    Host& survivor = other.AddComponent<Host>();
    RoutineHandle survivorHandle =
        survivor.StartRoutine(Routine().Wait(0.2f).Do([&] { steps += 10; }));
    // The owner goes while its routine is still waiting. The total of 10 after 0.2 s shows that
    // its action never ran, and that the survivor's longer wait was not disturbed.
    scene.Destroy(object);
    StepFrame(scene, 0.1f);
    EXPECT_FALSE(handle.IsRunning());
    StepFrame(scene, 0.1f);
    EXPECT_EQ(steps, 10);
    EXPECT_FALSE(survivorHandle.IsRunning());
}

TEST(Routine, EndsWhenItsOwnerIsDestroyedByAnEarlierAction) {
    int steps = 0;
    Scene scene;
    SceneObject& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    // The first action destroys the routine's owner while the chain is being run, so nothing may
    // touch the owner once that action returns. The references object and host dangle from then
    // on, which is why the checks ask the counter and the scene instead.
    host.StartRoutine(
        Routine().Wait(0.1f).Do([&] { scene.DestroyImmediate(object); }).Do([&] { ++steps; }));
    StepFrame(scene, 0.1f);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST(Routine, StartingOnALeavingObjectRunsNothing) {
    int steps = 0;
    Scene scene;
    SceneObject& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    scene.Destroy(object);
    // Even a leading action, which would normally run inside StartRoutine, is skipped once Destroy
    // has been called on the object, although no frame has passed since.
    EXPECT_FALSE(host.StartRoutine(Routine().Do([&] { ++steps; })).IsRunning());
    EXPECT_EQ(steps, 0);
}

TEST(Routine, RunsWhileItsOwnerIsInactive) {
    int steps = 0;
    Scene scene;
    SceneObject& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    host.StartRoutine(Routine().Wait(0.1f).Do([&] { ++steps; }));
    // Deactivating the object neither stops nor pauses the wait, so the action still comes due in
    // the next frame.
    object.SetActive(false);
    StepFrame(scene, 0.1f);
    EXPECT_EQ(steps, 1);
}

TEST(Routine, AThrowingStepIsLoggedAndEndsOnlyItsRoutine) {
    // Has to exist before the frame that throws, so that the message is captured.
    LogCapture log;
    int steps = 0;
    Scene scene;
    // The object's name is part of the log text looked for below.
    Host& host = scene.CreateObject("Context").AddComponent<Host>();
    RoutineHandle failing = host.StartRoutine(
        Routine().Wait(0.1f).Do([] { throw std::runtime_error("pool is empty"); }).Do([&] {
            steps += 1;
        }));
    RoutineHandle other = host.StartRoutine(Routine().Wait(0.1f).Do([&] { steps += 10; }));
    // The exception must not escape from the frame. A sum of 10 shows that the failing chain
    // dropped its second action while the other routine, due in the same frame, still ran.
    StepFrame(scene, 0.1f);
    EXPECT_EQ(steps, 10);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_FALSE(other.IsRunning());
    EXPECT_TRUE(log.Contains("Context.routine"));
    EXPECT_TRUE(log.Contains("pool is empty"));
}

TEST(Routine, RoutinesStartedByAnActionBeginTheirWaitThen) {
    Journal journal;
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Routine().Wait(0.1f).Do([&] {
        journal.push_back("outer");
        // The inner chain's leading action runs inside the outer action. Its wait then counts from
        // this frame, so "inner later" needs another 0.1 s even though the routine was added while
        // routines were being run.
        host.StartRoutine(Routine().Do([&] { journal.push_back("inner now"); }).Wait(0.1f).Do([&] {
            journal.push_back("inner later");
        }));
    }));
    StepFrame(scene, 0.1f);
    EXPECT_EQ(journal, (Journal{"outer", "inner now"}));
    StepFrame(scene, 0.1f);
    EXPECT_EQ(journal, (Journal{"outer", "inner now", "inner later"}));
}

// The refusal comes while the chain is being built, so no scene or component is needed.
TEST(Routine, RefusesAnEmptyAction) {
    // An empty action would read as a wait.
    EXPECT_THROW(Routine().Do({}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
