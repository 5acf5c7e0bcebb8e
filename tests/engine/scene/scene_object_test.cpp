/*
 * Checks how a SceneObject stores and finds its components and how activation passes down the
 * tree. The tests attach small component types through AddComponent and look them up on the object
 * itself, down through its children or up through its parents, comparing addresses so that the
 * very component is meant and not an equal one. Activity comes in two forms that the tests keep
 * apart: an object's own flag, and the effective state that also depends on its parents.
 */
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/scene.h"

namespace engine {
namespace {

class Body : public Component {};
class Collider : public Component {};
// Derives from Collider so that a lookup by the base type can be shown to find it.
class SphereCollider : public Collider {};

class Counter : public Component {
public:
    // AddComponent passes its arguments on to this constructor.
    explicit Counter(int start) : Value(start) {}
    int Value;
};

TEST(SceneObject, HasANameALayerAndItsTransformFirst) {
    Scene scene;
    SceneObject& object = scene.CreateObject("Ball");
    EXPECT_EQ(object.Name(), "Ball");
    object.SetName("Ball 2");
    EXPECT_EQ(object.Name(), "Ball 2");
    EXPECT_EQ(object.Layer(), 0);
    // Add returns the new layer's number, which the object carries; the name is looked up in the
    // scene's layers.
    object.SetLayer(scene.GetLayers().Add("Balls"));
    EXPECT_EQ(scene.GetLayers().NameOf(object.Layer()), "Balls");
    EXPECT_EQ(&object.GetScene(), &scene);
    // The transform counts as a component and exists from creation, so a new object already has
    // one entry.
    ASSERT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.GetComponent<Transform>(), &object.GetTransform());
    EXPECT_EQ(&object.GetTransform().Object(), &object);
    EXPECT_FALSE(object.IsDestroyed());
}

TEST(SceneObject, ComponentsKeepTheOrderTheyWereAddedIn) {
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    Counter& first = object.AddComponent<Counter>(1);
    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    Counter& second = object.AddComponent<Counter>(2);
    EXPECT_EQ(first.Value, 1);
    EXPECT_EQ(&first.Object(), &object);
    EXPECT_EQ(&first.GetTransform(), &object.GetTransform());
    EXPECT_EQ(&first.GetScene(), &scene);

    EXPECT_EQ(object.GetComponent<Counter>(), &first);
    EXPECT_EQ(object.GetComponents<Counter>(), (std::vector<Counter*>{&first, &second}));
    EXPECT_EQ(object.GetComponent<Collider>(), &sphere);  // derived types count
    EXPECT_EQ(object.GetComponent<Body>(), nullptr);
    // Two counters, the sphere collider and the transform, as each of them derives from Component.
    EXPECT_EQ(object.GetComponents<Component>().size(), 4u);
}

// Finds itself when it joins an object whose lookups were already answered without it.
class SelfFinder : public Component {
public:
    SelfFinder* Found = nullptr;

protected:
    // Runs inside AddComponent, so it finds itself only if the component is attached before it
    // wakes.
    void Awake() override { Found = Object().GetComponent<SelfFinder>(); }
};

TEST(SceneObject, LookupsAnswerForTheComponentsAddedSince) {
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    // These misses come before the additions: an object that remembers an empty answer has to drop
    // it when a component is added.
    EXPECT_EQ(object.GetComponent<Collider>(), nullptr);
    EXPECT_EQ(object.GetComponent<SelfFinder>(), nullptr);

    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    EXPECT_EQ(object.GetComponent<Collider>(), &sphere);
    EXPECT_EQ(object.GetComponent<SphereCollider>(), &sphere);
    object.AddComponent<Collider>();
    EXPECT_EQ(object.GetComponent<Collider>(), &sphere);  // still the first

    SelfFinder& finder = object.AddComponent<SelfFinder>();
    EXPECT_EQ(finder.Found, &finder);
    EXPECT_EQ(object.GetComponent<Body>(), nullptr);
}

TEST(SceneObject, ASecondTransformIsRefused) {
    Scene scene;
    SceneObject& object = scene.CreateObject("a");
    // The refusal leaves the object as it was, with the one transform it was created with.
    EXPECT_THROW(object.AddComponent<Transform>(), std::invalid_argument);
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST(SceneObject, ActivationIsOwnAndEffective) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b", &a.GetTransform());
    SceneObject& c = scene.CreateObject("c", &b.GetTransform());
    EXPECT_TRUE(c.ActiveInHierarchy());
    a.SetActive(false);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(c.ActiveSelf());
    EXPECT_FALSE(c.ActiveInHierarchy());
    // Moving to the top level takes c out from under the inactive a, so its own flag alone decides
    // and it is active again.
    c.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(c.ActiveInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(b.ActiveInHierarchy());
}

TEST(SceneObject, ComponentEnabledStateIsSeparateFromTheObjects) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    Body& body = a.AddComponent<Body>();
    EXPECT_TRUE(body.IsEnabled());
    EXPECT_TRUE(body.IsActiveAndEnabled());
    body.SetEnabled(false);
    EXPECT_FALSE(body.IsActiveAndEnabled());
    body.SetEnabled(true);
    a.SetActive(false);
    // The component's own flag survives the object being switched off; just the combined state
    // turns false.
    EXPECT_TRUE(body.IsEnabled());
    EXPECT_FALSE(body.IsActiveAndEnabled());
}

TEST(SceneObject, LooksDownTheTreeInOrderSkippingInactiveObjects) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& left = scene.CreateObject("left", &root.GetTransform());
    SceneObject& leftChild = scene.CreateObject("leftChild", &left.GetTransform());
    SceneObject& right = scene.CreateObject("right", &root.GetTransform());
    Counter& inLeftChild = leftChild.AddComponent<Counter>(1);
    Counter& inRight = right.AddComponent<Counter>(2);
    // Added last, yet found first below: the search follows the tree and not the order of adding.
    Counter& inRoot = root.AddComponent<Counter>(0);

    EXPECT_EQ(root.GetComponentInChildren<Counter>(), &inRoot);  // itself first
    EXPECT_EQ(left.GetComponentInChildren<Counter>(), &inLeftChild);
    EXPECT_EQ(root.GetComponentsInChildren<Counter>(),
              (std::vector<Counter*>{&inRoot, &inLeftChild, &inRight}));

    left.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Counter>(), (std::vector<Counter*>{&inRoot, &inRight}));
    EXPECT_EQ(root.GetComponentsInChildren<Counter>(true),
              (std::vector<Counter*>{&inRoot, &inLeftChild, &inRight}));
    // The starting object is skipped as well when it is inactive, along with its children.
    EXPECT_EQ(left.GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(left.GetComponentInChildren<Counter>(true), &inLeftChild);
    EXPECT_EQ(root.GetComponentInChildren<Body>(true), nullptr);
}

TEST(SceneObject, LooksUpThroughTheParents) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& middle = scene.CreateObject("middle", &root.GetTransform());
    SceneObject& leaf = scene.CreateObject("leaf", &middle.GetTransform());
    Counter& inRoot = root.AddComponent<Counter>(0);
    // The search climbs past middle, which has no counter, to reach the root.
    EXPECT_EQ(leaf.GetComponentInParent<Counter>(), &inRoot);
    Counter& inLeaf = leaf.AddComponent<Counter>(2);
    EXPECT_EQ(leaf.GetComponentInParent<Counter>(), &inLeaf);  // itself first
    EXPECT_EQ(middle.GetComponentInParent<Body>(), nullptr);
    EXPECT_EQ(leaf.ParentObject(), &middle);
    EXPECT_EQ(root.ParentObject(), nullptr);
}

}  // namespace
}  // namespace engine
