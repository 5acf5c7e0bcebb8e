/*
 * Simulates short scenes and compares the resulting positions and velocities with values worked
 * out by hand. The RigidbodyTest cases share a fixture type that supplies the world, the scene and
 * helpers to build objects and advance time; the last two tests build their own world, because
 * they check rejected settings and the order of destruction. Transforms carry data both ways: a
 * test writes a position, the next step takes it over, and the simulated pose is read back from
 * the same transform. A changed position, scale or parent therefore needs a step before its effect
 * can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/ring_collider.h"
#include "engine/scene/frame_loop.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, StepRunsWholeFixedStepsAndDropsALongBacklog) {
    struct Case {
        float Frame;
        int Expected;
    };
    // The cases run in order on one world, and time left over carries on. With steps of 1/120 s,
    // the first 1/240 s runs nothing and the second completes a step. The frame of 1 s would need
    // 120 steps and is cut at the maximum; the next 1/120 s then gives just one step, so the rest
    // was dropped, not carried.
    const Case cases[] = {{1.0f / 60.0f, 2},  {1.0f / 240.0f, 0},
                          {1.0f / 240.0f, 1}, {1.0f, PhysicsWorld::kMaxStepsPerFrame},
                          {1.0f / 120.0f, 1}, {1.0f / 15.0f, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(world.Step(c.Frame), c.Expected) << "frame " << c.Frame;
    }
    EXPECT_THROW(world.Step(-0.1f), std::invalid_argument);
    // NaN fails every ordered comparison, so a plain test for a negative time would let it
    // through.
    EXPECT_THROW(world.Step(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

TEST_F(RigidbodyTest, BodyFallsUnderTheWorldGravity) {
    EXPECT_TRUE(NearlyEqual(world.Gravity(), Vector3(0.0f, -9.81f, 0.0f)));
    SceneObject& ball = Ball(Vector3(0.0f));
    StepSeconds(1.0f);
    // From rest, one second of fall is 0.5 * 9.81 = 4.905. Adding up steps of 1/120 s can miss
    // that by about 0.04, which the tolerance covers.
    EXPECT_NEAR(ball.GetTransform().Position().y, -0.5f * 9.81f, 0.1f);

    world.SetGravity(Vector3(0.0f));
    // Switching gravity off does not take away the speed already gained, so it is cleared before
    // checking that the ball hangs still.
    ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    const float before = ball.GetTransform().Position().y;
    StepSeconds(0.5f);
    EXPECT_NEAR(ball.GetTransform().Position().y, before, 1e-4f);
}

TEST_F(RigidbodyTest, ImpulsesChangeVelocityByTheirSizeOverMass) {
    world.SetGravity(Vector3(0.0f));
    auto& body = *Ball(Vector3(0.0f)).GetComponent<Rigidbody>();
    body.SetMass(2.0f);
    StepFrames(1);
    body.AddImpulse(Vector3(0.0f, 0.0f, 4.0f));
    body.AddTorqueImpulse(Vector3(-30.0f, 0.0f, 0.0f));
    // The velocity changes at once, without a step: 4 / mass 2 = 2 along z. The spin is checked by
    // sign only, since its size depends on the shape's inertia.
    EXPECT_TRUE(NearlyEqual(body.Velocity(), Vector3(0.0f, 0.0f, 2.0f)));
    EXPECT_LT(body.AngularVelocity().x, 0.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(body.GetTransform().Position().z, 2.0f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndIgnoresImpulses) {
    SceneObject& ball = Ball(Vector3(0.0f, 5.0f, 0.0f));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.AddImpulse(Vector3(0.0f, 100.0f, 0.0f));
    StepSeconds(0.5f);
    EXPECT_TRUE(NearlyEqual(ball.GetTransform().Position(), Vector3(0.0f, 5.0f, 0.0f)));

    ball.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    StepFrames(1);
    EXPECT_TRUE(NearlyEqual(ball.GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f)));

    // Let go, a thrown ball starts from rest plus its impulse.
    body.SetIsKinematic(false);
    body.AddImpulse(Vector3(0.0f, 0.0f, 3.0f));
    // Exactly 3 / mass 1 = 3 along z: neither the earlier impulse of 100 nor the jump from (0, 5,
    // 0) to (1, 2, 3) may have left any velocity behind.
    EXPECT_TRUE(NearlyEqual(body.Velocity(), Vector3(0.0f, 0.0f, 3.0f)));
    StepSeconds(0.5f);
    EXPECT_LT(ball.GetTransform().Position().y, 2.0f);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    world.SetGravity(Vector3(0.0f));
    SceneObject& ball = Ball(Vector3(0.0f));
    StepFrames(1);
    // Without gravity or velocity nothing else moves the ball, so a step that wrote back the old
    // simulated pose would show up as a return to 0.
    ball.GetTransform().SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    StepFrames(1);
    EXPECT_TRUE(NearlyEqual(ball.GetTransform().Position(), Vector3(4.0f, 0.0f, 0.0f)));
}

TEST_F(RigidbodyTest, RestingHeightFollowsScaleAndChildColliders) {
    Floor();
    // A sphere of radius 0.5 scaled by 2 rests with its centre 1 above the floor.
    SceneObject& scaled = Ball(Vector3(0.0f, 2.0f, 0.0f), 0.5f);
    scaled.GetTransform().SetLocalScale(Vector3(2.0f));
    // A body whose only collider is a child box 1 below it rests 1.5 above the floor.
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition(Vector3(5.0f, 3.0f, 0.0f));
    parent.AddComponent<Rigidbody>();
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition(Vector3(0.0f, -1.0f, 0.0f));
    child.AddComponent<BoxCollider>();
    // The longer fall, the parent's from 3 to 1.5, takes about 0.55 s, which leaves the rest of
    // the time for settling.
    StepSeconds(3.0f);
    EXPECT_NEAR(scaled.GetTransform().Position().y, 1.0f, 0.03f);
    EXPECT_NEAR(parent.GetTransform().Position().y, 1.5f, 0.03f);
    EXPECT_NEAR(child.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, ColliderMovedUnderABodyJoinsIt) {
    Floor();
    SceneObject& lid = Box(Vector3(0.0f, 3.0f, 0.0f), Vector3(1.0f));
    SceneObject& body = scene.CreateObject("body");
    body.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    body.AddComponent<Rigidbody>();
    StepSeconds(1.0f);
    // Without a collider the body falls through the static lid and the floor.
    EXPECT_LT(body.GetTransform().Position().y, 0.0f);

    // The body has gained nearly 10 units per second by now; moving it back up does not stand in
    // for clearing that speed.
    body.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    body.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    // The lid's box stops being a static obstacle and becomes the body's shape, so the pair lands
    // with the lid's centre half a box above the floor.
    lid.GetTransform().SetParent(&body.GetTransform());
    StepSeconds(2.0f);
    EXPECT_NEAR(lid.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_EQ(lid.GetComponent<BoxCollider>()->AttachedRigidbody(), body.GetComponent<Rigidbody>());

    // Let go, the lid keeps its place in the world and is static again, while the body has no
    // collider left and falls through the floor once more.
    lid.GetTransform().SetParent(nullptr);
    body.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    StepSeconds(1.0f);
    EXPECT_LT(body.GetTransform().Position().y, 0.0f);
    EXPECT_NEAR(lid.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, RunsInTheFrameLoopsPhysicsStep) {
    FrameLoop loop(scene);
    loop.SetStep(FrameStep::Physics, [this](const FrameTime& time) { world.Step(time.DeltaTime); });
    SceneObject& ball = Ball(Vector3(0.0f));
    for (int frame = 0; frame < 30; ++frame) {
        loop.RunFrame(kFrame, frame * kFrame);
    }
    // The 0.25 is the square of half a second, the time the 30 frames add up to, so the ball
    // should be about 1.23 lower.
    EXPECT_NEAR(ball.GetTransform().Position().y, -0.5f * 9.81f * 0.25f, 0.05f);
}

TEST_F(RigidbodyTest, ChangingScaleRebuildsTheShape) {
    Floor();
    SceneObject& ball = Ball(Vector3(0.0f, 0.5f, 0.0f), 0.5f);
    ball.GetTransform().SetLocalScale(Vector3(0.5f));
    StepSeconds(2.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.03f);
    // The grown sphere starts 0.25 deep in the floor and has to be pushed out to its new radius,
    // even though the body had come to rest.
    ball.GetTransform().SetLocalScale(Vector3(1.0f));
    StepSeconds(2.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, CapsuleAndRingHaveTheirSize) {
    Floor();
    SceneObject& capsule = scene.CreateObject("capsule");
    capsule.GetTransform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    capsule.AddComponent<Rigidbody>().SetAngularDrag(1.0f);
    auto& capsuleShape = capsule.AddComponent<CapsuleCollider>();
    capsuleShape.SetRadius(0.2f);
    capsuleShape.SetHeight(1.0f);
    // Lying along X, the capsule rests at its radius of 0.2; left upright, its centre would stay
    // at 0.5 or higher.
    capsuleShape.SetAxis(CapsuleAxis::X);
    // A ring lying flat rests on its tube.
    SceneObject& ring = scene.CreateObject("ring");
    ring.GetTransform().SetPosition(Vector3(4.0f, 1.0f, 0.0f));
    ring.AddComponent<Rigidbody>();
    auto& ringShape = ring.AddComponent<RingCollider>();
    ringShape.SetMajorRadius(0.6f);
    ringShape.SetMinorRadius(0.05f);
    StepSeconds(3.0f);
    EXPECT_NEAR(capsule.GetTransform().Position().y, 0.2f, 0.03f);
    EXPECT_NEAR(ring.GetTransform().Position().y, 0.05f, 0.03f);
}

TEST(PhysicsSettingsTest, InvalidSettingsThrowAndLeaveTheValue) {
    PhysicsWorld world;
    Scene scene;
    scene.SetService<PhysicsWorld>(&world);
    SceneObject& object = scene.CreateObject("object");
    auto& body = object.AddComponent<Rigidbody>();
    auto& sphere = object.AddComponent<SphereCollider>();
    auto& ring = object.AddComponent<RingCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The calls are stored and run one at a time below, so each failure is reported with its
    // index. Layers are valid from 0 to kCount - 1, which makes both kCount and -1 out of range.
    const std::function<void()> invalid[] = {
        [&] { body.SetMass(0.0f); },
        [&] { body.SetMass(nan); },
        [&] { body.SetDrag(-1.0f); },
        [&] { sphere.SetRadius(-0.5f); },
        [&] { ring.SetMinorRadius(ring.MajorRadius()); },
        [&] { ring.SetSegmentCount(2); },
        [&] { world.SetFixedTimeStep(0.0f); },
        [&] { world.SetLayerCollision(0, Layers::kCount, false); },
        [&] { world.LayersCollide(-1, 0); },
    };
    for (std::size_t i = 0; i < std::size(invalid); ++i) {
        EXPECT_ANY_THROW(invalid[i]()) << "case " << i;
    }
    // These are the defaults, so a setter that stored its value before checking it would fail
    // here.
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(sphere.Radius(), 0.5f);
    EXPECT_EQ(ring.SegmentCount(), 16);
}

TEST(PhysicsLifetimeTest, WorldDestroyedBeforeTheSceneDetachesItsComponents) {
    Scene scene;
    {
        PhysicsWorld world;
        scene.SetService<PhysicsWorld>(&world);
        SceneObject& ball = scene.CreateObject("ball");
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>();
        world.Step(0.1f);
        // The scene outlives the world, so its pointer is cleared while the world still exists.
        scene.SetService<PhysicsWorld>(nullptr);
    }
    // Deactivating reaches the body and the collider after the world is gone; had they kept a link
    // to it, this would use a destroyed object.
    scene.RootObjects().front()->SetActive(false);
}

}  // namespace
}  // namespace engine
