// The order of the behaviour hooks, as the frame steps and the tree changes drive them.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Only;
using testing::Probe;
using testing::StepFrame;

TEST(Lifecycle, AddingToAnActiveObjectWakesAndEnablesAtOnce) {
    // Declared before the scene, and so destroyed after it: the components keep a reference to the
    // journal and must not outlive it.
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    object.AddComponent<Probe>(journal, "p");
    // Both hooks run inside AddComponent, before it returns; Start is missing because it waits for
    // a frame.
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
}

TEST(Lifecycle, StartRunsOnceBeforeTheFirstUpdateThenUpdateAndLateUpdateEveryFrame) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    object.AddComponent<Probe>(journal, "p");
    object.AddComponent<Probe>(journal, "q");
    journal.clear();
    StepFrame(scene);
    // The frame works in passes over the scene, so both components finish one hook before either
    // gets the next.
    EXPECT_EQ(journal, (Journal{"p.Start", "q.Start", "p.Update", "q.Update", "p.LateUpdate",
                                "q.LateUpdate"}));
    journal.clear();
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"p.Update", "q.Update", "p.LateUpdate", "q.LateUpdate"}));
}

TEST(Lifecycle, UpdatesRunInTreeOrder) {
    Journal journal;
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    SceneObject& a1 = scene.CreateObject("a1", &a.GetTransform());
    // Neither the order of creation (a, b, a1) nor that of adding the probes (b, a1, a) decides;
    // updates go depth first, a parent before its children and a whole branch before the next
    // sibling.
    b.AddComponent<Probe>(journal, "b");
    a1.AddComponent<Probe>(journal, "a1");
    a.AddComponent<Probe>(journal, "a");
    StepFrame(scene);
    EXPECT_EQ(Only(journal, "Update"), (Journal{"a.Update", "a1.Update", "b.Update"}));
}

TEST(Lifecycle, ADisabledComponentWakesButWaitsToBeEnabled) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    // Comes before AddComponent, which would otherwise wake and enable the probe before SetEnabled
    // could turn it off.
    object.SetActive(false);
    Probe& probe = object.AddComponent<Probe>(journal, "p");
    probe.SetEnabled(false);
    EXPECT_TRUE(journal.empty());  // an inactive object wakes nothing
    object.SetActive(true);
    // Awake depends on the object being active, not on the component being enabled; OnEnable,
    // Start and the updates need both.
    EXPECT_EQ(journal, (Journal{"p.Awake"}));
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"p.Awake"}));  // no Start or Update while disabled
    probe.SetEnabled(true);
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    journal.clear();
    probe.SetEnabled(false);
    probe.SetEnabled(false);  // no change, no hook
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"p.OnDisable"}));
}

TEST(Lifecycle, ActivationRunsEnableAndDisableDownTheTreeInOrder) {
    Journal journal;
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& child = scene.CreateObject("child", &root.GetTransform());
    SceneObject& grandchild = scene.CreateObject("grandchild", &child.GetTransform());
    root.AddComponent<Probe>(journal, "root");
    child.AddComponent<Probe>(journal, "child");
    grandchild.AddComponent<Probe>(journal, "grandchild");
    journal.clear();

    root.SetActive(false);
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable", "grandchild.OnDisable"}));
    journal.clear();
    // Its own flag still changes, so activating the root afterwards stops at this child and leaves
    // the grandchild off too, although the grandchild's own flag is on.
    child.SetActive(false);  // already inactive in the hierarchy: nothing changes
    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"root.OnEnable"}));
    journal.clear();
    child.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.OnEnable", "grandchild.OnEnable"}));
    journal.clear();
    StepFrame(scene);
    EXPECT_EQ(Only(journal, "Update"),
              (Journal{"root.Update", "child.Update", "grandchild.Update"}));
}

// The frame skipped while the root was inactive is not made up later, so the probe's counter
// stands at 1 after two frames.
TEST(Lifecycle, InactiveObjectsAreNotUpdated) {
    Journal journal;
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& child = scene.CreateObject("child", &root.GetTransform());
    Probe& probe = child.AddComponent<Probe>(journal, "child");
    root.SetActive(false);
    StepFrame(scene);
    EXPECT_EQ(probe.Updates, 0);
    root.SetActive(true);
    StepFrame(scene);
    EXPECT_EQ(probe.Updates, 1);
}

// Effective activity follows the parent, so SetParent itself runs the hooks. The journal is not
// cleared between the two moves, which also shows that coming back brings no second Awake.
TEST(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    Journal journal;
    Scene scene;
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& object = scene.CreateObject("object");
    object.AddComponent<Probe>(journal, "p");
    journal.clear();
    object.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_EQ(journal, (Journal{"p.OnDisable"}));
    object.GetTransform().SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "p.OnEnable"}));
}

// Awake is held back until the object first becomes active in the hierarchy, here by leaving the
// hidden parent, and then runs within that SetParent call.
TEST(Lifecycle, AnObjectFirstActivatedUnderAParentWakesThen) {
    Journal journal;
    Scene scene;
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& object = scene.CreateObject("object", &hidden.GetTransform());
    object.AddComponent<Probe>(journal, "p");
    EXPECT_TRUE(journal.empty());
    object.GetTransform().SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
}

TEST(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    Probe& spawner = object.AddComponent<Probe>(journal, "spawner");
    spawner.OnUpdate = [&] {
        // Probe raises Updates before calling this, so the condition holds in the first update
        // alone and a single object is spawned.
        if (spawner.Updates == 1) {
            scene.CreateObject("b").AddComponent<Probe>(journal, "late");
        }
    };
    journal.clear();
    StepFrame(scene);
    // The newcomer wakes in the middle of the update pass but gets no Start, Update or LateUpdate
    // in this frame; in the next its Start runs ahead of the spawner's update.
    EXPECT_EQ(journal, (Journal{"spawner.Start", "spawner.Update", "late.Awake", "late.OnEnable",
                                "spawner.LateUpdate"}));
    journal.clear();
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate",
                                "late.LateUpdate"}));
}

// The probes sit on separate objects, so this shows that the Start pass covers the scene rather
// than one object at a time; a first Update can count on the Start of another object that was
// already waiting.
TEST(Lifecycle, EveryStartRunsBeforeAnyUpdateOfTheFrame) {
    Journal journal;
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>(journal, "first");
    scene.CreateObject("b").AddComponent<Probe>(journal, "second");
    journal.clear();
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"first.Start", "second.Start", "first.Update", "second.Update",
                                "first.LateUpdate", "second.LateUpdate"}));
}

// Throws an int, which is no std::exception and carries no message, so the log can report it just
// as an unknown exception.
class WakesBadly : public Component {
protected:
    void Awake() override { throw 42; }
};

TEST(Lifecycle, AThrowingHookIsLoggedAndEndsOnlyItself) {
    LogCapture log;
    Journal journal;
    Scene scene;
    SceneObject& ball = scene.CreateObject("Ball");
    Probe& broken = ball.AddComponent<Probe>(journal, "broken");
    // Thrown after the probe has noted its update, which is why "broken.Update" is in the journal
    // for both frames: a throw does not stop the hook from being called again in the next one.
    broken.OnUpdate = [] { throw std::runtime_error("no rigid body"); };
    ball.AddComponent<WakesBadly>();
    ball.AddComponent<Probe>(journal, "fine");
    EXPECT_TRUE(log.Contains("Ball.Awake"));
    EXPECT_TRUE(log.Contains("unknown exception"));
    StepFrame(scene);
    StepFrame(scene);
    EXPECT_TRUE(log.Contains("Ball.Update"));
    EXPECT_TRUE(log.Contains("no rigid body"));
    EXPECT_EQ(Only(journal, "Update"),
              (Journal{"broken.Update", "fine.Update", "broken.Update", "fine.Update"}));
    EXPECT_EQ(Only(journal, "OnEnable"), (Journal{"broken.OnEnable", "fine.OnEnable"}));
}

TEST(Lifecycle, AHookMayDisableOthersLaterInTheFrame) {
    Journal journal;
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    Probe& first = a.AddComponent<Probe>(journal, "first");
    b.AddComponent<Probe>(journal, "second");
    StepFrame(scene);
    journal.clear();
    // Runs while the update pass is under way: the probe on b gets OnDisable at once, and both the
    // rest of this pass and the late pass skip it in the same frame.
    first.OnUpdate = [&b] { b.SetActive(false); };
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"first.Update", "second.OnDisable", "first.LateUpdate"}));
}

// Behaviours with only one of the two frame hooks, which the passes keep for that hook alone.
class UpdateOnly : public Component {
public:
    explicit UpdateOnly(Journal& journal) : _journal(journal) {}

protected:
    void Update() override { _journal.push_back("Update"); }

private:
    Journal& _journal;
};

class LateUpdateOnly : public Component {
public:
    explicit LateUpdateOnly(Journal& journal) : _journal(journal) {}

protected:
    void LateUpdate() override { _journal.push_back("LateUpdate"); }

private:
    Journal& _journal;
};

TEST(Lifecycle, AHookOfItsOwnRunsEveryFrameThroughDisablingAndDeactivating) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    Component& updates = object.AddComponent<UpdateOnly>(journal);
    Component& lateUpdates = object.AddComponent<LateUpdateOnly>(journal);
    // The second round repeats the check after both components have been switched off and on
    // again; a hook registered twice on its return would double its entries, and one that got lost
    // would leave a gap.
    for (int round = 0; round < 2; ++round) {
        journal.clear();
        StepFrame(scene);
        StepFrame(scene);
        EXPECT_EQ(journal, (Journal{"Update", "LateUpdate", "Update", "LateUpdate"}));
        updates.SetEnabled(false);
        lateUpdates.SetEnabled(false);
        object.SetActive(false);
        journal.clear();
        StepFrame(scene);
        EXPECT_EQ(journal, Journal{});
        object.SetActive(true);
        updates.SetEnabled(true);
        lateUpdates.SetEnabled(true);
    }
}

}  // namespace
}  // namespace engine
