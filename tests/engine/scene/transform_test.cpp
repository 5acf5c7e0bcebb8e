/*
 * Checks the placement of transforms in a tree: local and world position, rotation and scale,
 * conversion between the two spaces, and changes of parent and sibling order. Most tests create
 * objects in a scene, set local values on a parent and child, and compare the world values read
 * back with ones worked out by hand. Others go the opposite way and set a world value to see which
 * local one results. The helpers at the top compare with a tolerance and turn child and root lists
 * into names, so that order can be checked in one comparison.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/scene.h"

namespace engine {
namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
    // The tolerance absorbs float rounding from the trigonometry and matrix products. Returning an
    // AssertionResult instead of a bool lets a failed EXPECT_TRUE print both vectors.
    if (NearlyEqual(actual, expected, 1e-4f)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult Near(const Quaternion& actual, const Quaternion& expected) {
    if (NearlyEqual(actual, expected, 1e-4f)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ";
}

// Lists names in sibling order, so a failed comparison shows readable text instead of addresses.
std::vector<std::string> ChildNames(const Transform& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        names.push_back(parent.GetChild(i).Object().Name());
    }
    return names;
}

std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const SceneObject* root : scene.RootObjects()) {
        names.push_back(root->Name());
    }
    return names;
}

TEST(Transform, StartsAtTheOriginUnrotatedAndUnscaled) {
    Scene scene;
    Transform& t = scene.CreateObject("a").GetTransform();
    EXPECT_TRUE(Near(t.Position(), Vector3(0.0f)));
    EXPECT_TRUE(Near(t.Rotation(), IdentityRotation()));
    EXPECT_TRUE(Near(t.LossyScale(), Vector3(1.0f)));
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_EQ(t.ChildCount(), 0);
}

TEST(Transform, AxesFollowTheLeftHandedYUpConvention) {
    Scene scene;
    Transform& t = scene.CreateObject("a").GetTransform();
    // An unrotated transform has the three constant axes; the turns below are judged against them.
    EXPECT_TRUE(Near(t.Forward(), kForward));
    EXPECT_TRUE(Near(t.Up(), kUp));
    EXPECT_TRUE(Near(t.Right(), kRight));
    // Turning right about y swings forward onto right, and right onto back.
    t.SetEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_TRUE(Near(t.Forward(), kRight));
    EXPECT_TRUE(Near(t.Right(), -kForward));
    EXPECT_TRUE(Near(t.Up(), kUp));
    // Pitching by -90 about x tilts forward up.
    t.SetEulerAngles({-90.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(t.Forward(), kUp));
}

TEST(Transform, EulerAnglesRoundTrip) {
    Scene scene;
    Transform& t = scene.CreateObject("a").GetTransform();
    // Three different angles make swapped axes show up. The object has no parent, so its world
    // angles must equal the local ones.
    t.SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    EXPECT_TRUE(Near(t.LocalEulerAngles(), Vector3(10.0f, 20.0f, 30.0f)));
    EXPECT_TRUE(Near(t.LocalRotation(), FromEuler({10.0f, 20.0f, 30.0f})));
    EXPECT_TRUE(Near(t.EulerAngles(), Vector3(10.0f, 20.0f, 30.0f)));
}

TEST(Transform, WorldPlacementComposesTheParentsTranslationRotationAndScale) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.SetLocalRotation(FromEuler({0.0f, 90.0f, 0.0f}));
    parent.SetLocalScale(Vector3(2.0f));
    Transform& child = scene.CreateObject("child", &parent).GetTransform();
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});
    child.SetLocalRotation(FromEuler({-90.0f, 0.0f, 0.0f}));

    // One unit forward in the parent is two units along world right.
    EXPECT_TRUE(Near(child.Position(), Vector3(12.0f, 0.0f, 0.0f)));
    // The parent's rotation stands on the left. Rotations do not commute, so the other order would
    // give a different result.
    EXPECT_TRUE(
        Near(child.Rotation(), FromEuler({0.0f, 90.0f, 0.0f}) * FromEuler({-90.0f, 0.0f, 0.0f})));
    // The child's own pitch turns forward to up, and the parent's turn about y leaves up where it
    // is.
    EXPECT_TRUE(Near(child.Forward(), kUp));
    EXPECT_TRUE(Near(child.LossyScale(), Vector3(2.0f)));
    // Scale comes first, then rotation, then translation: (0, 1, 0) doubles to (0, 2, 0), the turn
    // about y does not change it, and adding the position gives (10, 2, 0).
    EXPECT_TRUE(Near(parent.TransformPoint({0.0f, 1.0f, 0.0f}), Vector3(10.0f, 2.0f, 0.0f)));
}

TEST(Transform, SettingTheWorldPlacementSolvesForTheLocalOne) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    parent.SetLocalPosition({1.0f, 2.0f, 3.0f});
    parent.SetLocalRotation(FromEuler({0.0f, 90.0f, 0.0f}));
    parent.SetLocalScale({2.0f, 2.0f, 2.0f});
    Transform& child = scene.CreateObject("child", &parent).GetTransform();

    // The way back undoes the parent's steps in reverse. The offset from the parent is (2, 0, 0),
    // undoing the 90 degree turn makes it (0, 0, 2), and dividing by the scale of 2 gives a local
    // (0, 0, 1).
    child.SetPosition({3.0f, 2.0f, 3.0f});
    EXPECT_TRUE(Near(child.Position(), Vector3(3.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(Near(child.LocalPosition(), Vector3(0.0f, 0.0f, 1.0f)));

    child.SetRotation(IdentityRotation());
    EXPECT_TRUE(Near(child.Rotation(), IdentityRotation()));
    // To end up unrotated in the world, the child has to cancel the parent's 90 degrees with -90.
    EXPECT_TRUE(Near(child.LocalRotation(), FromEuler({0.0f, -90.0f, 0.0f})));

    // These are world angles, so the result faces backward whatever the parent's rotation is.
    child.SetEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_TRUE(Near(child.Forward(), -kForward));
}

TEST(Transform, ChildrenFollowWhenAParentMovesAgain) {
    Scene scene;
    Transform& a = scene.CreateObject("a").GetTransform();
    Transform& b = scene.CreateObject("b", &a).GetTransform();
    Transform& c = scene.CreateObject("c", &b).GetTransform();
    c.SetLocalPosition({0.0f, 1.0f, 0.0f});
    // Reading the position here matters: a world placement worked out now must not be reused after
    // the parent moves.
    EXPECT_TRUE(Near(c.Position(), Vector3(0.0f, 1.0f, 0.0f)));
    a.SetLocalPosition({5.0f, 0.0f, 0.0f});
    a.SetLocalPosition({6.0f, 0.0f, 0.0f});  // a second change before anything is read
    EXPECT_TRUE(Near(b.Position(), Vector3(6.0f, 0.0f, 0.0f)));
    // Scaling b leaves b itself at (6, 0, 0) but stretches the offset of c from (0, 1, 0) to (0,
    // 3, 0).
    b.SetLocalScale(Vector3(3.0f));
    EXPECT_TRUE(Near(c.Position(), Vector3(6.0f, 3.0f, 0.0f)));
    a.SetLocalRotation(FromEuler({0.0f, 0.0f, 90.0f}));  // z turns up onto -right
    // The turn of a carries the offset (0, 3, 0) over to (-3, 0, 0), and 6 - 3 gives 3. The change
    // reaches c through b, which was not touched.
    EXPECT_TRUE(Near(c.Position(), Vector3(3.0f, 0.0f, 0.0f)));
}

TEST(Transform, PointsAndDirectionsConvertBothWays) {
    Scene scene;
    Transform& t = scene.CreateObject("a").GetTransform();
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    t.SetLocalRotation(FromEuler({30.0f, 40.0f, 50.0f}));
    // Unequal scales together with a turn about all three axes make a wrong order of operations or
    // a forgotten scale visible in the round trip.
    t.SetLocalScale({2.0f, 3.0f, 4.0f});
    const Vector3 local(0.5f, -1.0f, 2.0f);
    EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint(local)), local));
    // Directions turn with the rotation only.
    EXPECT_TRUE(Near(t.TransformDirection(kForward), t.Forward()));
    // A matrix times its inverse is the identity. Indexing picks a column, so column 0 must be the
    // x axis and column 3, the translation, must be zero.
    const Matrix4 identity = t.LocalToWorld() * t.WorldToLocal();
    EXPECT_TRUE(Near(Vector3(identity[0]), kRight));
    EXPECT_TRUE(Near(Vector3(identity[3]), Vector3(0.0f)));
}

TEST(Transform, LossyScaleIgnoresTheParentsRotation) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    parent.SetLocalScale({2.0f, 3.0f, 4.0f});
    parent.SetLocalRotation(FromEuler({0.0f, 90.0f, 0.0f}));
    Transform& child = scene.CreateObject("child", &parent).GetTransform();
    child.SetLocalScale({0.5f, 1.0f, 1.0f});
    // The scales multiply axis by axis: 2 * 0.5, 3 * 1 and 4 * 1. The parent's turn about y does
    // not swap x with z.
    EXPECT_TRUE(Near(child.LossyScale(), Vector3(1.0f, 3.0f, 4.0f)));
}

TEST(Transform, RotateInSelfOrWorldSpace) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    // The tilted parent makes the local and world rotations of t differ, so mixing up the two
    // spaces would fail the checks.
    parent.SetLocalRotation(FromEuler({0.0f, 0.0f, 45.0f}));
    Transform& t = scene.CreateObject("t", &parent).GetTransform();
    t.SetLocalRotation(FromEuler({-90.0f, 0.0f, 0.0f}));

    const Quaternion local = t.LocalRotation();
    // Without a space argument the turn is about the transform's own axes, which puts the new
    // rotation on the right of the local one.
    t.Rotate({0.0f, 90.0f, 0.0f});
    EXPECT_TRUE(Near(t.LocalRotation(), local * FromEuler({0.0f, 90.0f, 0.0f})));

    const Quaternion world = t.Rotation();
    // In world space the new rotation goes on the left of the world rotation instead.
    t.Rotate({0.0f, 90.0f, 0.0f}, Space::World);
    EXPECT_TRUE(Near(t.Rotation(), FromEuler({0.0f, 90.0f, 0.0f}) * world));

    const Quaternion before = t.LocalRotation();
    t.Rotate(kUp * 3.0f, 30.0f);  // the axis need not be unit length
    EXPECT_TRUE(Near(t.LocalRotation(), before * AngleAxis(30.0f, kUp)));
    const Quaternion worldBefore = t.Rotation();
    t.Rotate(kRight, 30.0f, Space::World);
    EXPECT_TRUE(Near(t.Rotation(), AngleAxis(30.0f, kRight) * worldBefore));
    const Quaternion unchanged = t.Rotation();
    // A zero axis gives no direction to turn about and cannot be normalised, so the call must
    // leave the rotation alone instead of filling it with NaN.
    t.Rotate(Vector3(0.0f), 30.0f);
    EXPECT_TRUE(Near(t.Rotation(), unchanged));
}

TEST(Transform, RotationsAreKeptNormalised) {
    Scene scene;
    Transform& t = scene.CreateObject("a").GetTransform();
    // The first argument is w, so this is the identity at twice its length, and it is scaled back
    // to length 1.
    t.SetLocalRotation(Quaternion(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(glm::length(t.LocalRotation()), 1.0f);
    // A quaternion of length zero cannot be normalised by division; the identity takes its place.
    t.SetLocalRotation(Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near(t.LocalRotation(), IdentityRotation()));
}

TEST(Transform, SetParentKeepsTheWorldPlacementByDefault) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    parent.SetLocalPosition({5.0f, 0.0f, 0.0f});
    parent.SetLocalRotation(FromEuler({0.0f, 90.0f, 0.0f}));
    // The scales are uniform so that the world placement can be kept exactly. Under a rotated
    // parent with unequal scales the result could need a shear, which position, rotation and scale
    // cannot express.
    parent.SetLocalScale(Vector3(2.0f));
    Transform& t = scene.CreateObject("t").GetTransform();
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    t.SetLocalRotation(FromEuler({10.0f, 20.0f, 30.0f}));
    t.SetLocalScale(Vector3(4.0f));

    t.SetParent(&parent);
    EXPECT_EQ(t.Parent(), &parent);
    EXPECT_TRUE(Near(t.Position(), Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(Near(t.Rotation(), FromEuler({10.0f, 20.0f, 30.0f})));
    EXPECT_TRUE(Near(t.LossyScale(), Vector3(4.0f)));
    // The local scale is solved from the world one: 4 under a parent scaled by 2 becomes 2.
    EXPECT_TRUE(Near(t.LocalScale(), Vector3(2.0f)));

    // Without a parent, local and world values are the same, so the local values must return to
    // those set at the start.
    t.SetParent(nullptr);
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_TRUE(Near(t.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(Near(t.LocalScale(), Vector3(4.0f)));
}

TEST(Transform, SetParentCanKeepTheLocalPlacementInstead) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    parent.SetLocalPosition({5.0f, 0.0f, 0.0f});
    Transform& t = scene.CreateObject("t").GetTransform();
    t.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Passing false keeps the local values, so the object jumps in the world: 5 + 1 puts it at x =
    // 6.
    t.SetParent(&parent, false);
    EXPECT_TRUE(Near(t.LocalPosition(), Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(t.Position(), Vector3(6.0f, 0.0f, 0.0f)));
}

TEST(Transform, ReparentingMovesOwnershipAndTheChildLists) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    SceneObject& c = scene.CreateObject("c", &a.GetTransform());
    // c was created under a, so it is not listed among the roots.
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.ParentObject(), &a);

    c.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().ChildCount(), 0);
    EXPECT_EQ(ChildNames(b.GetTransform()), (std::vector<std::string>{"c"}));
    EXPECT_EQ(c.ParentObject(), &b);

    // c already lies under b, so this makes the chain b, c, a and leaves b as the single root.
    a.GetTransform().SetParent(&c.GetTransform());
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"b"}));
    // Everything survives the moves, and goes with the scene.
    EXPECT_EQ(a.Name(), "a");
    // c takes its child a along and joins the roots behind b.
    c.GetTransform().SetParent(nullptr);
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(a.ParentObject(), &c);
}

TEST(Transform, RefusesCyclesAndOtherScenes) {
    Scene scene;
    Transform& a = scene.CreateObject("a").GetTransform();
    Transform& b = scene.CreateObject("b", &a).GetTransform();
    Transform& c = scene.CreateObject("c", &b).GetTransform();
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    // c is a grandchild of a, so the check has to follow the whole chain of parents and not just
    // the direct one.
    EXPECT_THROW(a.SetParent(&c), std::invalid_argument);
    // A refused call leaves the tree unchanged.
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &b);

    Scene other;
    Transform& stranger = other.CreateObject("stranger").GetTransform();
    // A parent from another scene is refused both when moving an existing object and when creating
    // one.
    EXPECT_THROW(a.SetParent(&stranger), std::invalid_argument);
    EXPECT_THROW(scene.CreateObject("x", &stranger), std::invalid_argument);
}

TEST(Transform, IsChildOfCountsItselfAndEveryDescendant) {
    Scene scene;
    Transform& a = scene.CreateObject("a").GetTransform();
    Transform& b = scene.CreateObject("b", &a).GetTransform();
    Transform& c = scene.CreateObject("c", &b).GetTransform();
    Transform& d = scene.CreateObject("d").GetTransform();
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_TRUE(c.IsChildOf(b));
    // A transform counts as its own child here, which callers looking for true descendants must
    // allow for.
    EXPECT_TRUE(a.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(c));
    EXPECT_FALSE(c.IsChildOf(d));
}

TEST(Transform, SiblingOrderCanBeChanged) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    Transform& a = scene.CreateObject("a", &parent).GetTransform();
    Transform& b = scene.CreateObject("b", &parent).GetTransform();
    Transform& c = scene.CreateObject("c", &parent).GetTransform();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.SiblingIndex(), 2);

    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"c", "a", "b"}));
    c.SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"}));
    // The index is the place held after the move: a leaves the front, b shifts down to 0, and a
    // lands at 1.
    a.SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "a", "c"}));
    b.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "c", "b"}));
    // Indexes below zero are clamped as well, which makes b the first child.
    b.SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(a.SiblingIndex(), 1);

    // Setting the same parent again makes the object the last child.
    b.SetParent(&parent);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "c", "b"}));
    // With three children the valid indexes are 0 to 2. Reading throws outside that range, whereas
    // setting a sibling index clamps.
    EXPECT_THROW(parent.GetChild(3), std::out_of_range);
    EXPECT_THROW(parent.GetChild(-1), std::out_of_range);
}

TEST(Transform, RootsHaveASiblingOrderToo) {
    Scene scene;
    scene.CreateObject("a");
    Transform& b = scene.CreateObject("b").GetTransform();
    scene.CreateObject("c");
    // A root has no parent transform, so its index is its place among the scene's root objects.
    EXPECT_EQ(b.SiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"b", "a", "c"}));
    b.SetAsLastSibling();
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(b.SiblingIndex(), 2);
}

TEST(Transform, WorldVersionGrowsWithEveryChangeAboveOrAtTheTransform) {
    Scene scene;
    Transform& a = scene.CreateObject("a").GetTransform();
    Transform& b = scene.CreateObject("b", &a).GetTransform();
    Transform& other = scene.CreateObject("other").GetTransform();

    std::uint64_t seen = b.WorldVersion();
    // Compares with the version seen at the last call and then stores the new one, so a call
    // reports only what changed since the one before. It must therefore be called once after each
    // change under test.
    auto grew = [&seen, &b] {
        const std::uint64_t now = b.WorldVersion();
        const bool result = now > seen;
        seen = now;
        return result;
    };
    b.SetLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(grew());
    // The change is made on the parent, yet the child's version has to grow, since its world
    // placement depends on it.
    a.SetLocalRotation(FromEuler({0.0f, 10.0f, 0.0f}));
    EXPECT_TRUE(grew());
    a.SetLocalScale(Vector3(2.0f));
    EXPECT_TRUE(grew());
    // This object is not above b yet, so moving it must not count.
    other.SetLocalPosition({3.0f, 0.0f, 0.0f});
    EXPECT_FALSE(grew());
    b.SetLocalPosition({1.0f, 0.0f, 0.0f});  // the same value changes nothing
    EXPECT_FALSE(grew());
    // SetParent keeps the world placement by default, but the version still grows. A higher
    // version therefore means that something may have changed, not that the world values differ.
    b.SetParent(&other);
    EXPECT_TRUE(grew());
    b.SetParent(nullptr);
    EXPECT_TRUE(grew());
}

}  // namespace
}  // namespace engine
