// Deferred and immediate destruction, the hooks they run, and references that read null after.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Only;
using testing::Probe;
using testing::StepFrame;

// Copies the view into a vector, which tests can compare with == against the expected roots.
std::vector<SceneObject*> Roots(const Scene& scene) {
    const RootObjectsView roots = scene.RootObjects();
    return {roots.begin(), roots.end()};
}

// Destruction of a component whose owner counts it, so a test sees it freed.
class Tracked : public Component {
public:
    // The counter belongs to the test and has to outlive the scene, because the destructor still
    // writes to it.
    explicit Tracked(int& alive) : _alive(alive) { ++_alive; }
    ~Tracked() override { --_alive; }

private:
    int& _alive;
};

TEST(Destroy, DeferredDestructionWaitsForTheEndOfTheFrame) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    object.AddComponent<Probe>(journal, "p");
    Ref<SceneObject> ref(object);
    // Adding the probe has already written its wake-up entries; clearing leaves only what
    // destruction causes.
    journal.clear();

    scene.Destroy(object);
    // The mark shows on the object at once, while the root list and the hooks wait for the flush.
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_FALSE(ref.IsNull());  // still there until the frame ends
    EXPECT_EQ(scene.RootObjects().size(), 1u);
    EXPECT_TRUE(journal.empty());

    scene.FlushDestroyed();
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_TRUE(ref.IsNull());
    // The different ways to ask a Ref for null have to agree.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST(Destroy, AnObjectMarkedForDestructionIsNotUpdatedAgain) {
    Journal journal;
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    Probe& killer = a.AddComponent<Probe>(journal, "killer");
    b.AddComponent<Probe>(journal, "victim");
    // Runs in the update of a, which comes before that of b, so b is marked before its turn.
    killer.OnUpdate = [&] { scene.Destroy(b); };
    journal.clear();
    StepFrame(scene);
    // victim.Start is there because both starts run ahead of the first update. Its Update and
    // LateUpdate are missing, although the object is not removed until the end of the frame.
    EXPECT_EQ(journal, (Journal{"killer.Start", "victim.Start", "killer.Update",
                                "killer.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
}

TEST(Destroy, ImmediateDestructionTakesTheWholeSubtreeNow) {
    Journal journal;
    int alive = 0;
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& child = scene.CreateObject("child", &root.GetTransform());
    SceneObject& keep = scene.CreateObject("keep");
    root.AddComponent<Probe>(journal, "root");
    child.AddComponent<Probe>(journal, "child");
    child.AddComponent<Tracked>(alive);
    // The object, its component and its transform are separate targets, and each Ref has to turn
    // null by itself.
    Ref<SceneObject> childRef(child);
    Ref<Probe> probeRef(child.GetComponent<Probe>());
    Ref<Transform> transformRef(child.GetTransform());
    journal.clear();

    scene.DestroyImmediate(root);
    // The whole subtree is disabled, parent first, before the first OnDestroy, so no OnDisable
    // runs after part of the tree has had its last hook.
    EXPECT_EQ(journal,
              (Journal{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    // The component is freed within the call, without a flush.
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(childRef.IsNull());
    EXPECT_TRUE(probeRef.IsNull());
    EXPECT_TRUE(transformRef.IsNull());
    EXPECT_EQ(Roots(scene), (std::vector<SceneObject*>{&keep}));
}

TEST(Destroy, DestroyingAChildLeavesTheParent) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& a = scene.CreateObject("a", &parent.GetTransform());
    scene.CreateObject("b", &parent.GetTransform());
    scene.Destroy(a);
    StepFrame(scene);
    ASSERT_EQ(parent.GetTransform().ChildCount(), 1);
    // The remaining child moves up to index 0, so an index kept across a destruction may point at
    // another child.
    EXPECT_EQ(parent.GetTransform().GetChild(0).Object().Name(), "b");
}

TEST(Destroy, NeverWokenObjectsGetNoOnDestroy) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    // The object is inactive before the probe is added, so the probe is not woken and has nothing
    // to undo.
    object.SetActive(false);
    object.AddComponent<Probe>(journal, "p");
    scene.DestroyImmediate(object);
    EXPECT_TRUE(journal.empty());
}

TEST(Destroy, AnInactiveButWokenObjectGetsOnlyOnDestroy) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    object.AddComponent<Probe>(journal, "p");
    // This runs OnDisable, whose entry is cleared below; destruction must not run it a second
    // time.
    object.SetActive(false);
    journal.clear();
    scene.Destroy(object);
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"p.OnDestroy"}));
}

TEST(Destroy, AskingTwiceDestroysOnce) {
    Journal journal;
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.AddComponent<Probe>(journal, "child");
    journal.clear();
    // The child is marked by itself and again through its parent, and the parent twice. The flush
    // must still run the hooks once.
    scene.Destroy(child);
    scene.Destroy(parent);
    scene.Destroy(parent);
    EXPECT_TRUE(child.IsDestroyed());
    StepFrame(scene);
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST(Destroy, ObjectsCreatedUnderALeavingParentLeaveWithIt) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    scene.Destroy(parent);
    // Creating under a marked parent is allowed, and the new object takes over the mark.
    SceneObject& late = scene.CreateObject("late", &parent.GetTransform());
    Ref<SceneObject> lateRef(late);
    EXPECT_TRUE(late.IsDestroyed());
    StepFrame(scene);
    EXPECT_TRUE(lateRef.IsNull());
}

TEST(Destroy, AMarkedObjectMovedOutStillLeavesAtTheEndOfTheFrame) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    SceneObject& other = scene.CreateObject("other");
    Ref<SceneObject> childRef(child);
    scene.Destroy(parent);
    // Destroy marked the child along with its parent, so moving it elsewhere does not save it.
    child.GetTransform().SetParent(&other.GetTransform());
    StepFrame(scene);
    EXPECT_TRUE(childRef.IsNull());
    EXPECT_EQ(other.GetTransform().ChildCount(), 0);

    // And moving a living object under a leaving one takes it along.
    SceneObject& doomed = scene.CreateObject("doomed");
    SceneObject& mover = scene.CreateObject("mover");
    Ref<SceneObject> moverRef(mover);
    scene.Destroy(doomed);
    mover.GetTransform().SetParent(&doomed.GetTransform());
    EXPECT_TRUE(mover.IsDestroyed());
    StepFrame(scene);
    EXPECT_TRUE(moverRef.IsNull());
}

TEST(Destroy, AnObjectMayDestroyItselfImmediatelyFromItsOwnUpdate) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    Probe& probe = object.AddComponent<Probe>(journal, "p");
    SceneObject& after = scene.CreateObject("b");
    after.AddComponent<Probe>(journal, "after");
    probe.OnUpdate = [&] {
        // The running lambda is stored in the probe, so freeing the probe inside this call would
        // pull the lambda's captures away beneath it.
        scene.DestroyImmediate(probe.Object());
        EXPECT_TRUE(probe.Object().IsDestroyed());  // still readable until the hook returns
    };
    journal.clear();
    StepFrame(scene);
    // There is no p.LateUpdate, and the frame goes on to the next object, which gets both its
    // updates.
    EXPECT_EQ(journal, (Journal{"p.Start", "after.Start", "p.Update", "p.OnDisable", "p.OnDestroy",
                                "after.Update", "after.LateUpdate"}));
    EXPECT_EQ(Roots(scene), (std::vector<SceneObject*>{&after}));
}

TEST(Destroy, AChildMayDestroyItsWholeTreeFromItsUpdateAndStillReadItself) {
    Journal journal;
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    root.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    SceneObject& child = scene.CreateObject("child", &root.GetTransform());
    SceneObject& grandchild = scene.CreateObject("grandchild", &child.GetTransform());
    Probe& probe = child.AddComponent<Probe>(journal, "child");
    grandchild.AddComponent<Probe>(journal, "grandchild");
    Ref<SceneObject> rootRef(root);
    probe.OnUpdate = [&] {
        scene.DestroyImmediate(root);
        // The scene has let go; what the hook still holds is a lone, leaving object.
        EXPECT_TRUE(rootRef.IsNull());
        // The links are cut both up and down, so the hook cannot reach relatives that are leaving
        // as well.
        EXPECT_EQ(probe.GetTransform().Parent(), nullptr);
        EXPECT_EQ(probe.GetTransform().ChildCount(), 0);
        EXPECT_TRUE(probe.Object().IsDestroyed());
        // Reading and moving the lone object still works. Changing its parent is refused, even to
        // null, and so is creating a child under it.
        probe.GetTransform().SetLocalPosition(probe.GetTransform().Position());
        EXPECT_THROW(probe.GetTransform().SetParent(nullptr), std::logic_error);
        EXPECT_THROW(scene.CreateObject("x", &probe.GetTransform()), std::invalid_argument);
        scene.Destroy(probe.Object());  // already gone: nothing happens
        scene.DestroyImmediate(probe.Object());
    };
    journal.clear();
    StepFrame(scene);
    // The grandchild has started but gets no update, as its parent's comes first. The hooks appear
    // once in spite of the two further destroy calls.
    EXPECT_EQ(journal,
              (Journal{"child.Start", "grandchild.Start", "child.Update", "child.OnDisable",
                       "grandchild.OnDisable", "child.OnDestroy", "grandchild.OnDestroy"}));
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST(Destroy, AnOnDisableHookMayDestroyItsOwnObjectAgain) {
    Journal journal;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    Probe& first = object.AddComponent<Probe>(journal, "first");
    object.AddComponent<Probe>(journal, "second");
    // This call re-enters a destruction of the same object that is already under way.
    first.OnDisabled = [&] { scene.DestroyImmediate(object); };
    journal.clear();
    scene.DestroyImmediate(object);
    // The inner call added nothing: both probes are disabled once, and still before the first
    // OnDestroy.
    EXPECT_EQ(journal, (Journal{"first.OnDisable", "second.OnDisable", "first.OnDestroy",
                                "second.OnDestroy"}));
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST(Destroy, AnObjectMayDestroyItselfWhileItWakes) {
    Journal journal;
    Scene scene;
    // Adding a component to an active object wakes it at once, too early to set OnAwake. Objects
    // built from a prefab wake after this function has run, so the hook is in place.
    const Prefab selfDestructing("Bomb", [&journal, &scene](SceneObject& root) {
        Probe& probe = root.AddComponent<Probe>(journal, "bomb");
        probe.OnAwake = [&scene, &root] { scene.Destroy(root); };
    });
    SceneObject& bomb = scene.Instantiate(selfDestructing);
    EXPECT_TRUE(bomb.IsDestroyed());
    StepFrame(scene);
    // The journal was not cleared, so Awake shows. There is no Start and no OnDisable, as an
    // object marked while it wakes does not get that far.
    EXPECT_EQ(journal, (Journal{"bomb.Awake", "bomb.OnDestroy"}));
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST(Destroy, HooksMayDestroyMoreObjectsWhileObjectsAreDestroyed) {
    Journal journal;
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    Probe& first = a.AddComponent<Probe>(journal, "first");
    b.AddComponent<Probe>(journal, "second");
    // This marks b while the flush is busy with a, and b must leave in the same flush, not a frame
    // later.
    first.OnDestroyed = [&] { scene.Destroy(b); };
    journal.clear();
    scene.Destroy(a);
    StepFrame(scene);
    // Only the order of the OnDestroy entries matters here, so the others are filtered out.
    EXPECT_EQ(Only(journal, "OnDestroy"), (Journal{"first.OnDestroy", "second.OnDestroy"}));
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST(Destroy, DestroyingTheSceneRunsEveryHookOnce) {
    // Declared outside the block because the hooks still write to it while the scene is destroyed.
    Journal journal;
    {
        Scene scene;
        SceneObject& a = scene.CreateObject("a");
        a.AddComponent<Probe>(journal, "a");
        scene.CreateObject("b", &a.GetTransform()).AddComponent<Probe>(journal, "b");
        Probe& c = scene.CreateObject("c").AddComponent<Probe>(journal, "c");
        // What a hook makes while the scene goes never wakes, and goes too.
        c.OnDisabled = [&scene, &journal] {
            scene.CreateObject("orphan").AddComponent<Probe>(journal, "orphan");
        };
        journal.clear();
    }
    // The disable pass covers all the roots before the first OnDestroy, not one root after
    // another. The orphan made during that pass leaves no entry.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "b.OnDisable", "c.OnDisable", "a.OnDestroy",
                                "b.OnDestroy", "c.OnDestroy"}));
}

TEST(Destroy, ObjectsOfAnotherSceneAreRefused) {
    Scene scene;
    Scene other;
    SceneObject& stranger = other.CreateObject("stranger");
    EXPECT_THROW(scene.Destroy(stranger), std::invalid_argument);
    EXPECT_THROW(scene.DestroyImmediate(stranger), std::invalid_argument);
    // A refused call must not leave a mark behind, or the other scene would remove the object at
    // its next flush.
    EXPECT_FALSE(stranger.IsDestroyed());
}

TEST(Ref, ConvertsBetweenTypesAndComparesByTarget) {
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    Journal journal;
    Probe& probe = object.AddComponent<Probe>(journal, "p");
    Ref<Probe> typed(probe);
    // The two Refs differ in type but share one target, so destroying it has to turn both null.
    Ref<Component> base = typed;
    EXPECT_EQ(base.Get(), &probe);
    EXPECT_TRUE(base == Ref<Component>(&probe));
    // Equality goes by component and not by owner: the probe and the transform sit on the same
    // object and still differ.
    EXPECT_FALSE(base == Ref<Component>(&object.GetTransform()));
    Ref<Probe> empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(Ref<Probe>(nullptr) == empty);
    scene.DestroyImmediate(object);
    EXPECT_TRUE(typed.IsNull());
    EXPECT_TRUE(base.IsNull());
}

// Reads a Ref to itself from its destructor, as a component leaving a module's lists would.
class SelfWatcher : public Component {
public:
    explicit SelfWatcher(bool& sawItself) : _sawItself(sawItself) {}
    // The result goes out through a reference, as the component no longer exists when the test
    // looks.
    ~SelfWatcher() override { _sawItself = !Self.IsNull(); }
    Ref<SelfWatcher> Self;

private:
    bool& _sawItself;
};

TEST(Ref, ReadsNullBeforeItsTargetsDestructorRuns) {
    // Starts true, so only a destructor that ran and found Self null can turn it false. It is
    // declared before the scene, whose components may write to it.
    bool componentSawItself = true;
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    SelfWatcher& watcher = object.AddComponent<SelfWatcher>(componentSawItself);
    watcher.Self = &watcher;
    const Ref<SceneObject> objectRef(object);
    scene.DestroyImmediate(object);
    EXPECT_FALSE(componentSawItself);
    EXPECT_TRUE(objectRef.IsNull());
}

}  // namespace
}  // namespace engine
