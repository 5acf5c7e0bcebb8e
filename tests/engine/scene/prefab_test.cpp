// Templates: a builder fills a fresh root; the instance is placed, then woken as a whole.

#include "engine/scene/prefab.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Probe;

// The tolerance takes up the rounding that turning by 90 or 180 degrees brings in.
bool Near(const Vector3& a, const Vector3& b) {
    return NearlyEqual(a, b, 1e-4f);
}

// A basket: a root with a ring child one unit up; the builder sets the root's own placement.
Prefab MakeBasket(Journal& journal) {
    // The builder keeps a reference to the journal, so the journal must outlive the prefab and
    // each probe made from it. It runs anew for every instance.
    return Prefab("Basket", [&journal](SceneObject& root) {
        Scene& scene = root.GetScene();
        // This placement holds only for the overloads that take no position; the others replace it
        // after the builder has run.
        root.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        root.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        // Its OnAwake below refers to the object itself, not to the builder's parameter, so it can
        // still run long after the builder has returned.
        Probe& rootProbe = root.AddComponent<Probe>(journal, "root");
        SceneObject& ring = scene.CreateObject("Ring", &root.GetTransform());
        ring.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        ring.AddComponent<Probe>(journal, "ring");
        // Awake sees the whole tree, already placed.
        rootProbe.OnAwake = [&journal, &root] {
            journal.push_back("children:" + std::to_string(root.GetTransform().ChildCount()));
        };
        // Marks the end of building, so the journal shows whether any hook ran before it.
        journal.push_back("built");
    });
}

TEST(Prefab, EachOverloadPlacesTheInstance) {
    enum class Where { Root, Parent, RootAt, ParentAt };
    struct Case {
        Where Overload;
        // Used by RootAt and ParentAt alone, like Rotation; the other two cases leave both at
        // their defaults.
        Vector3 Position;
        Quaternion Rotation;
        // In world space, as are the two expected values after it.
        Vector3 Expected;
        Quaternion ExpectedRotation;
        Vector3 ExpectedRing;  // the child one unit forward of the root
    };
    const Quaternion y90 = FromEuler({0.0f, 90.0f, 0.0f});
    const Quaternion y180 = FromEuler({0.0f, 180.0f, 0.0f});
    // The ring sits at local (0, 0, 1), and 90 degrees about y turns that to (1, 0, 0), hence (1,
    // 2, 0) in the first case. Under the parent the two turns add up to 180 degrees, so the ring
    // points to -z: (10, 2, 0) becomes (10, 2, -1). In the last case the parent's position and
    // turn must not show at all.
    const Case cases[] = {
        // The template's own placement.
        {Where::Root, {}, {}, {0.0f, 2.0f, 0.0f}, y90, {1.0f, 2.0f, 0.0f}},
        // That placement, local to a parent at (10, 0, 0) turned 90 degrees about y.
        {Where::Parent, {}, {}, {10.0f, 2.0f, 0.0f}, y180, {10.0f, 2.0f, -1.0f}},
        // A world position and rotation, with or without the parent.
        {Where::RootAt, {5.0f, 0.0f, 5.0f}, y180, {5.0f, 0.0f, 5.0f}, y180, {5.0f, 0.0f, 4.0f}},
        {Where::ParentAt,
         {1.0f, 1.0f, 1.0f},
         IdentityRotation(),
         {1.0f, 1.0f, 1.0f},
         IdentityRotation(),
         {1.0f, 1.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        Journal journal;
        Scene scene;
        // The parent exists in all four cases, so the two root overloads also show that they
        // ignore it.
        Transform& parent = scene.CreateObject("Field").GetTransform();
        parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent.SetLocalRotation(y90);
        const Prefab basket = MakeBasket(journal);
        SceneObject* instance = nullptr;
        switch (c.Overload) {
            case Where::Root:
                instance = &scene.Instantiate(basket);
                break;
            case Where::Parent:
                instance = &scene.Instantiate(basket, parent);
                break;
            case Where::RootAt:
                instance = &scene.Instantiate(basket, c.Position, c.Rotation);
                break;
            case Where::ParentAt:
                instance = &scene.Instantiate(basket, c.Position, c.Rotation, parent);
                break;
        }
        const bool parented = c.Overload == Where::Parent || c.Overload == Where::ParentAt;
        // A failure prints the overload as its number in Where, 2 being RootAt.
        SCOPED_TRACE(static_cast<int>(c.Overload));
        EXPECT_EQ(instance->Name(), "Basket");
        EXPECT_EQ(instance->ParentObject(), parented ? &parent.Object() : nullptr);
        const Transform& placed = instance->GetTransform();
        EXPECT_TRUE(Near(placed.Position(), c.Expected));
        EXPECT_TRUE(NearlyEqual(placed.Rotation(), c.ExpectedRotation));
        // An assertion that ends the test, because GetChild(0) needs the child.
        ASSERT_EQ(placed.ChildCount(), 1);
        EXPECT_TRUE(Near(placed.GetChild(0).Position(), c.ExpectedRing));
    }
}

// AddComponent on an active object wakes it at once, so without holding back, root.Awake would
// come before "built" and count no children. When the tree does wake, the root gets both Awake and
// OnEnable before the ring gets either.
TEST(Prefab, WakesOnlyOnceTheWholeTreeIsBuilt) {
    Journal journal;
    Scene scene;
    const Prefab basket = MakeBasket(journal);
    scene.Instantiate(basket);
    EXPECT_EQ(journal, (Journal{"built", "root.Awake", "children:1", "root.OnEnable", "ring.Awake",
                                "ring.OnEnable"}));
}

TEST(Prefab, UnderAnInactiveParentWakesWhenTheParentIsActivated) {
    Journal journal;
    Scene scene;
    SceneObject& pool = scene.CreateObject("Pool");
    pool.SetActive(false);
    // The prefab is a temporary and is gone after this statement. The instance wakes later without
    // it, from what the builder stored in the probes.
    scene.Instantiate(MakeBasket(journal), pool.GetTransform());
    EXPECT_EQ(journal, (Journal{"built"}));
    pool.SetActive(true);
    EXPECT_EQ(journal, (Journal{"built", "root.Awake", "children:1", "root.OnEnable", "ring.Awake",
                                "ring.OnEnable"}));
}

TEST(Prefab, TemplatesMayInstantiateOtherTemplates) {
    Journal journal;
    Scene scene;
    const Prefab ball("Ball",
                      [&journal](SceneObject& root) { root.AddComponent<Probe>(journal, "ball"); });
    // Holds the ball prefab by reference, so that one must outlive this one.
    const Prefab rack("Rack", [&journal, &ball](SceneObject& root) {
        root.AddComponent<Probe>(journal, "rack");
        // The inner call returns a finished ball, but it must not wake it: the rack is still being
        // built, and "rack built" comes before both Awake entries.
        root.GetScene().Instantiate(ball, root.GetTransform());
        journal.push_back("rack built");
    });
    SceneObject& instance = scene.Instantiate(rack);
    EXPECT_EQ(journal, (Journal{"rack built", "rack.Awake", "rack.OnEnable", "ball.Awake",
                                "ball.OnEnable"}));
    EXPECT_EQ(instance.GetTransform().GetChild(0).Object().Name(), "Ball");
}

// The builder's exception reaches the caller as it is. The half-built root is removed without a
// single hook: it never woke, so it gets no OnDisable or OnDestroy either.
TEST(Prefab, AFailingBuilderLeavesNothingBehind) {
    Journal journal;
    Scene scene;
    const Prefab broken("Broken", [&journal](SceneObject& root) {
        root.AddComponent<Probe>(journal, "half");
        throw std::runtime_error("missing model");
    });
    EXPECT_THROW(scene.Instantiate(broken), std::runtime_error);
    EXPECT_TRUE(scene.RootObjects().empty());
    EXPECT_TRUE(journal.empty());
    // The scene works on afterwards.
    scene.CreateObject("next").AddComponent<Probe>(journal, "next");
    // Shows that the holding back of hooks ended with the throw; otherwise this probe would stay
    // asleep.
    EXPECT_EQ(journal, (Journal{"next.Awake", "next.OnEnable"}));
}

TEST(Prefab, EachInstanceIsItsOwnTree) {
    Journal journal;
    Scene scene;
    const Prefab basket = MakeBasket(journal);
    SceneObject& first = scene.Instantiate(basket);
    SceneObject& second = scene.Instantiate(basket);
    EXPECT_NE(&first, &second);
    // Moves one instance; the other must stay at the builder's (0, 2, 0).
    first.GetTransform().SetLocalPosition({-3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(second.GetTransform().Position(), Vector3(0.0f, 2.0f, 0.0f)));
    EXPECT_EQ(scene.RootObjects().size(), 2u);
}

}  // namespace
}  // namespace engine
