/*
 * Checks the tween shortcuts for transforms: world and local moves, single axes, scale, rotation
 * and shake, along with their ties to the scene. The shortcuts take no manager argument; they find
 * the one registered as a scene service, so the fixture registers it before any test starts a
 * tween. Most tests start a tween, step the manager directly and compare the resulting placement.
 * Others destroy the object midway, or let a frame loop drive the manager beside a component.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/random.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// A scene with a registered manager and one object under a moved parent, so world and local
// placement differ.
class TransformTweensTest : public testing::Test {
protected:
    // The member initialisers need the scene built first, which the declaration order below
    // ensures. The object starts at its parent's origin, so moving the parent to x = 10 puts it at
    // world (10, 0, 0).
    TransformTweensTest()
        : parent(scene.CreateObject("parent").GetTransform()),
          object(scene.CreateObject("object", &parent)) {
        scene.SetService<TweenManager>(&manager);
        parent.SetPosition({10.0f, 0.0f, 0.0f});
    }

    Transform& Target() { return object.GetTransform(); }

    void Run(float seconds) {
        for (float elapsed = 0.0f; elapsed < seconds; elapsed += 0.125f) {
            manager.Update(0.125f);
        }
    }

    // Declared before the scene, so it is destroyed after it and the pointer held as a service
    // stays valid for the scene's whole life.
    TweenManager manager;
    Scene scene;
    Transform& parent;
    SceneObject& object;
};

TEST_F(TransformTweensTest, MovesInWorldAndLocalSpace) {
    TransformTweens::Move(Target(), {12.0f, 1.0f, 2.0f}, 0.5f);
    Run(0.5f);
    // With the parent at x = 10 and not rotated or scaled, world (12, 1, 2) is local (2, 1, 2).
    EXPECT_TRUE(NearlyEqual(Target().Position(), {12.0f, 1.0f, 2.0f}));
    EXPECT_TRUE(NearlyEqual(Target().LocalPosition(), {2.0f, 1.0f, 2.0f}));

    TransformTweens::LocalMove(Target(), {0.0f, 0.0f, 1.0f}, 0.5f);
    Run(0.5f);
    EXPECT_TRUE(NearlyEqual(Target().Position(), {10.0f, 0.0f, 1.0f}));
}

struct AxisCase {
    const char* Name;
    // A plain function pointer, so world and local shortcuts with the same signature can share one
    // test.
    TweenHandle (*Shortcut)(Transform&, float, float);
    Vector3 Expected;
};

class AxisMoveTest : public TransformTweensTest, public testing::WithParamInterface<AxisCase> {};

TEST_P(AxisMoveTest, ChangesOnlyItsAxis) {
    // Three different coordinates, so a shortcut that wrote to another axis would show.
    Target().SetPosition({11.0f, 2.0f, 3.0f});
    GetParam().Shortcut(Target(), -5.0f, 0.25f);
    Run(0.25f);
    EXPECT_TRUE(NearlyEqual(Target().Position(), GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Axes, AxisMoveTest,
    testing::Values(AxisCase{"MoveX", &TransformTweens::MoveX, {-5.0f, 2.0f, 3.0f}},
                    AxisCase{"MoveY", &TransformTweens::MoveY, {11.0f, -5.0f, 3.0f}},
                    AxisCase{"MoveZ", &TransformTweens::MoveZ, {11.0f, 2.0f, -5.0f}},
                    // Local y under a parent at (10, 0, 0): world x stays 11.
                    AxisCase{"LocalMoveY", &TransformTweens::LocalMoveY, {11.0f, -5.0f, 3.0f}}),
    [](const testing::TestParamInfo<AxisCase>& info) { return info.param.Name; });

TEST_F(TransformTweensTest, ScalesAndRotates) {
    // Turning the parent separates world from local rotation: a Rotate that wrote the local value
    // would end at 270 degrees in world space.
    parent.SetRotation(AngleAxis(90.0f, kUp));
    TransformTweens::Scale(Target(), 2.0f, 0.25f);
    TransformTweens::Rotate(Target(), Vector3{0.0f, 180.0f, 0.0f}, 0.25f);
    Run(0.25f);
    EXPECT_TRUE(NearlyEqual(Target().LocalScale(), Vector3{2.0f}));
    // A quaternion and its negative are the same rotation, and the interpolation may end on
    // either.
    EXPECT_TRUE(NearlyEqual(Target().Rotation(), AngleAxis(180.0f, kUp)) ||
                NearlyEqual(Target().Rotation(), -AngleAxis(180.0f, kUp)));

    TransformTweens::LocalRotate(Target(), AngleAxis(30.0f, kRight), 0.25f);
    TransformTweens::Scale(Target(), Vector3{1.0f, 2.0f, 3.0f}, 0.25f);
    Run(0.25f);
    EXPECT_TRUE(NearlyEqual(Target().LocalRotation(), AngleAxis(30.0f, kRight)));
    EXPECT_TRUE(NearlyEqual(Target().LocalScale(), Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(TransformTweensTest, ShakeReturnsToTheStart) {
    Random::Shared().Seed(11);
    Target().SetLocalPosition({1.0f, 2.0f, 3.0f});
    TransformTweens::ShakePosition(Target(), {0.5f, Vector3{1.0f}, 10.0f, 90.0f, true});
    // One step in, the object must be off its start; otherwise the final check would pass for a
    // shake that did nothing.
    manager.Update(0.125f);
    EXPECT_FALSE(NearlyEqual(Target().LocalPosition(), {1.0f, 2.0f, 3.0f}));
    Run(0.5f);
    // Exact comparison on purpose: the end has to restore the captured start, not merely come
    // close to it.
    EXPECT_EQ(Target().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(TransformTweensTest, DestroyedObjectEndsItsTweensSilently) {
    bool completed = false;
    // No SetTarget call here: the shortcut itself ties the tween to the object, which is what lets
    // the destruction below end it.
    TweenHandle move = TransformTweens::Move(Target(), {0.0f, 5.0f, 0.0f}, 1.0f).OnComplete([&] {
        completed = true;
    });
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(TransformTweens::Scale(Target(), 3.0f, 1.0f)).OnComplete([&] {
        completed = true;
    });
    Run(0.25f);
    // From here on the object reference dangles, so Target() must not be called again in this
    // test.
    scene.DestroyImmediate(object);
    Run(2.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(sequence.IsActive());
}

// Starts a drop in its first update and destroys its object when the drop ends.
class Dropper : public Component {
protected:
    void Update() override {
        // Without this flag each frame would start another drop.
        if (!_started) {
            _started = true;
            TransformTweens::MoveY(GetTransform(), -4.0f, 0.5f)
                .SetEase(Ease::Linear)
                .OnComplete([this] { GetScene().Destroy(Object()); });
        }
    }

private:
    bool _started = false;
};

TEST_F(TransformTweensTest, RunsInTheFrameLoopAfterBehaviourUpdates) {
    FrameLoop loop(scene);
    // The manager is stepped by the loop alone here; calling Run as well would advance the drop
    // twice.
    loop.SetStep(FrameStep::Tweens,
                 [this](const FrameTime& time) { manager.Update(time.DeltaTime); });
    Ref<Dropper> dropper = &object.AddComponent<Dropper>();
    Target().SetPosition({0.0f, 4.0f, 0.0f});
    // The drop covers 8 units in 0.5 s, so 2 per frame: y goes 4, 2, 0, -2, -4 and ends in the
    // fourth frame. Had the tween step come before the component's update, y would still be 4
    // here.
    loop.RunFrame(0.125f, 0.0);
    // Made in this frame's update, the tween already took its first step in the tween step.
    EXPECT_FLOAT_EQ(Target().Position().y, 2.0f);
    loop.RunFrame(0.125f, 0.0);
    loop.RunFrame(0.125f, 0.0);
    EXPECT_FALSE(dropper.IsNull());
    // The completion's deferred destruction happens at the end of the frame that ends the drop.
    loop.RunFrame(0.125f, 0.0);
    EXPECT_TRUE(dropper.IsNull());
    // One more frame lets the manager be checked after the object is gone: the finished drop must
    // not linger in its count.
    loop.RunFrame(0.125f, 0.0);
    EXPECT_EQ(manager.RunningCount(), 0u);
}

TEST(TransformTweens, NeedARegisteredManager) {
    // This scene is built without the fixture, so no service is set and both the lookup and a
    // shortcut throw.
    Scene scene;
    Transform& transform = scene.CreateObject("lonely").GetTransform();
    EXPECT_THROW(TweenManager::Of(scene), std::logic_error);
    EXPECT_THROW(TransformTweens::Move(transform, {1.0f, 0.0f, 0.0f}, 1.0f), std::logic_error);
}

}  // namespace
}  // namespace engine
