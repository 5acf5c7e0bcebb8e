/*
 * Runs real simulations of small scenes and compares the reports gathered by ContactRecorder
 * components, and the places where bodies come to rest, with what the setup must give. Each test
 * builds its objects through the fixture, steps the world for a fixed simulated time, and only
 * then reads reports and positions, since both change as the world steps. Two small components
 * defined below misbehave inside a contact callback, so that throwing and destroying objects
 * during delivery are covered too. Several tests loop over cases in one world, so a pass has to
 * leave the scene as the next one expects it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/physics/ring_collider.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ContactTest = PhysicsTest;

// Counts one kind of report whatever else was recorded. The rim test needs this because the list
// may also hold the exit that follows the bounce.
int CountOf(const ContactRecorder& recorder, const std::string& report) {
    return static_cast<int>(std::count(recorder.Reports.begin(), recorder.Reports.end(), report));
}

TEST_F(ContactTest, BallOnFloorEntersOnceWithAnImpulseAndExitsWhenLifted) {
    auto& floorRecorder = Floor().AddComponent<ContactRecorder>();
    SceneObject& ball = Ball(Vector3(0.0f, 1.0f, 0.0f));
    auto& ballRecorder = ball.AddComponent<ContactRecorder>();
    // The ball's underside starts 0.75 above the floor and lands after about 0.4 seconds, so most
    // of this time is spent resting. A single enter in the list shows that neither small bounces
    // nor continued contact add reports.
    StepSeconds(2.0f);
    EXPECT_THAT(ballRecorder.Reports, ElementsAre("collision enter"));
    EXPECT_THAT(floorRecorder.Reports, ElementsAre("collision enter"));
    EXPECT_GT(ballRecorder.EnterImpulse.y, 0.0f);  // the floor pushed the ball up
    EXPECT_LT(floorRecorder.EnterImpulse.y, 0.0f);
    EXPECT_EQ(floorRecorder.LastOther, ball.GetComponent<SphereCollider>());

    auto& body = *ball.GetComponent<Rigidbody>();
    // Made kinematic before it is moved, so the ball stays where its transform puts it instead of
    // falling back. At height 3 its underside is at 2.75, well clear of the floor.
    body.SetIsKinematic(true);
    ball.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    StepFrames(2);
    EXPECT_THAT(ballRecorder.Reports, ElementsAre("collision enter", "collision exit"));
    EXPECT_THAT(floorRecorder.Reports, ElementsAre("collision enter", "collision exit"));
}

TEST_F(ContactTest, BallDroppedThroughARingEntersItsTriggerOnce) {
    SceneObject& basket = scene.CreateObject("basket");
    basket.GetTransform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    auto& ring = basket.AddComponent<RingCollider>();
    ring.SetMajorRadius(0.45f);
    // The hole has a radius of 0.45 - 0.03 = 0.42, so a ball of radius 0.2 falling down the middle
    // passes 0.22 clear of the tube.
    ring.SetMinorRadius(0.03f);
    SceneObject& goal = scene.CreateObject("goal", &basket.GetTransform());
    // Puts the zone's centre at a world height of 1.85, just below the ring, so the ball reaches
    // it only after going through the hole.
    goal.GetTransform().SetLocalPosition(Vector3(0.0f, -0.15f, 0.0f));
    auto& zone = goal.AddComponent<BoxCollider>();
    zone.SetSize(Vector3(0.6f, 0.1f, 0.6f));
    zone.SetIsTrigger(true);
    auto& goalRecorder = goal.AddComponent<ContactRecorder>();
    auto& ringRecorder = basket.AddComponent<ContactRecorder>();
    SceneObject& ball = Ball(Vector3(0.0f, 3.0f, 0.0f), 0.2f);
    auto& ballRecorder = ball.AddComponent<ContactRecorder>();

    StepSeconds(1.5f);
    EXPECT_LT(ball.GetTransform().Position().y, 0.0f);  // fell through the hole
    EXPECT_THAT(goalRecorder.Reports, ElementsAre("trigger enter", "trigger exit"));
    EXPECT_THAT(ballRecorder.Reports, ElementsAre("trigger enter", "trigger exit"));
    EXPECT_EQ(ballRecorder.LastOther, &zone);
    // The goal is a child of the basket, yet its trigger reports do not climb to the basket: there
    // is no Rigidbody on the basket for the zone to belong to.
    EXPECT_TRUE(ringRecorder.Reports.empty());
}

TEST_F(ContactTest, BallHittingTheRimBouncesOff) {
    SceneObject& basket = scene.CreateObject("basket");
    basket.GetTransform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    basket.AddComponent<RingCollider>().SetMajorRadius(0.45f);
    auto& rimRecorder = basket.AddComponent<ContactRecorder>();
    // The tube's centre line is at x = 0.45, so the ball comes down 0.07 outside it and the rim
    // pushes it outwards, from 0.52 to beyond 0.6. A ball dropped exactly over the tube would have
    // no preferred side.
    SceneObject& ball = Ball(Vector3(0.52f, 3.0f, 0.0f), 0.2f);
    StepSeconds(1.0f);
    EXPECT_EQ(CountOf(rimRecorder, "collision enter"), 1);
    EXPECT_GT(ball.GetTransform().Position().x, 0.6f);
}

TEST_F(ContactTest, FastSmallBallDoesNotPassThroughAThinBoard) {
    // With two fixed steps in each 1/60 second frame, the ball moves about 0.17, 0.5 and 1.25 per
    // step. Board and ball together are only 0.26 thick, so at the two higher speeds positions
    // checked once per step could miss the board altogether.
    const float speeds[] = {20.0f, 60.0f, 150.0f};
    for (float speed : speeds) {
        world.SetGravity(Vector3(0.0f));
        SceneObject& board = Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 4.0f, 0.02f));
        SceneObject& ball = Ball(Vector3(0.0f, 0.0f, -3.0f), 0.12f);
        ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f, 0.0f, speed));
        StepSeconds(0.5f);
        EXPECT_LT(ball.GetTransform().Position().z, 0.0f) << "speed " << speed;
        // Both objects go before the next speed, or the next ball would meet a leftover board or
        // ball.
        scene.DestroyImmediate(ball);
        scene.DestroyImmediate(board);
    }
}

TEST_F(ContactTest, LayerMatrixKeepsLayersApart) {
    const int ballLayer = scene.GetLayers().Add("Ball");
    auto& floorRecorder = Floor().AddComponent<ContactRecorder>();
    SceneObject& ball = Ball(Vector3(0.0f, 1.0f, 0.0f));
    ball.SetLayer(ballLayer);
    world.SetLayerCollision(ballLayer, 0, false);
    // Asked with the layers the other way round from the call that set them, so the setting must
    // hold for both orders.
    EXPECT_FALSE(world.LayersCollide(0, ballLayer));
    StepSeconds(1.0f);
    // The floor's underside is at -1, so the ball has gone right through it and not just sunk in.
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
    EXPECT_TRUE(floorRecorder.Reports.empty());

    world.SetLayerCollision(ballLayer, 0, true);
    ball.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    // The ball has been falling for a second; without this reset it would hit the floor at the
    // speed gained there.
    ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    StepSeconds(1.5f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_THAT(floorRecorder.Reports, ElementsAre("collision enter"));
}

TEST_F(ContactTest, SwitchingAColliderOffEndsItsContactsAndOnRestoresThem) {
    SceneObject& floor = Floor();
    auto& floorRecorder = floor.AddComponent<ContactRecorder>();
    SceneObject& ball = Ball(Vector3(0.0f, 0.5f, 0.0f));
    // Long enough at rest that a body allowed to sleep would stay hanging in the air.
    StepSeconds(3.0f);
    ASSERT_THAT(floorRecorder.Reports, ElementsAre("collision enter"));

    struct Case {
        const char* Name;
        bool BallFalls;  // an inactive ball is not simulated at all
        // Called with false to break the contact and with true to bring it back.
        std::function<void(bool)> Switch;
    };
    const Case cases[] = {
        {"floor collider", true,
         [&](bool on) { floor.GetComponent<BoxCollider>()->SetEnabled(on); }},
        {"ball collider", true,
         [&](bool on) { ball.GetComponent<SphereCollider>()->SetEnabled(on); }},
        {"ball object", false, [&](bool on) { ball.SetActive(on); }},
        {"floor moved away", true,
         [&](bool on) {
             floor.GetTransform().SetPosition(Vector3(0.0f, on ? -0.5f : -50.0f, 0.0f));
         }},
    };
    // Each case starts from the ball resting on the floor, which is how the previous case ends, so
    // a new case must restore that state as well.
    for (const Case& c : cases) {
        floorRecorder.Reports.clear();
        c.Switch(false);
        // Three frames are 0.05 seconds, in which a free ball drops a little over 0.012. From its
        // resting height of 0.25 that takes it just under the 0.24 checked below; fewer frames
        // would not.
        StepFrames(3);
        EXPECT_THAT(floorRecorder.Reports, ElementsAre("collision exit")) << c.Name;
        EXPECT_EQ(ball.GetTransform().Position().y < 0.24f, c.BallFalls) << c.Name;

        // Lifted clear before the contact is restored, so the ball lands afresh from above rather
        // than starting partly inside the floor.
        ball.GetTransform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
        c.Switch(true);
        StepSeconds(3.0f);
        EXPECT_THAT(floorRecorder.Reports, ElementsAre("collision exit", "collision enter"))
            << c.Name;
        EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.03f) << c.Name;
    }
}

TEST_F(ContactTest, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    Floor();
    SceneObject& ball = Ball(Vector3(0.0f, 0.25f, 0.0f));
    SceneObject& pusher = scene.CreateObject("pusher");
    pusher.GetTransform().SetPosition(Vector3(-1.0f, 0.5f, 0.0f));
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 1.0f, 2.0f));
    for (int frame = 0; frame < 90; ++frame) {
        // Advances 0.02 a frame, or 1.2 per second. The last frame is 89, which gives -1 + 89 *
        // 0.02 = 0.78, the position checked at the end: the ball must not push the pusher back.
        pusher.GetTransform().SetPosition(Vector3(-1.0f + frame * 0.02f, 0.5f, 0.0f));
        StepFrames(1);
    }
    EXPECT_GT(ball.GetTransform().Position().x, 0.6f);
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.78f, 1e-4f);
}

// The root has a body but no collider, and the child a collider but no body. Each recorder must
// hear the landing exactly once.
TEST_F(ContactTest, ChildColliderReportsOnItsObjectAndOnTheBodysObject) {
    Floor();
    SceneObject& root = scene.CreateObject("root");
    root.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    root.AddComponent<Rigidbody>();
    auto& rootRecorder = root.AddComponent<ContactRecorder>();
    SceneObject& child = scene.CreateObject("child", &root.GetTransform());
    auto& childCollider = child.AddComponent<SphereCollider>();
    auto& childRecorder = child.AddComponent<ContactRecorder>();
    StepSeconds(1.5f);
    EXPECT_THAT(rootRecorder.Reports, ElementsAre("collision enter"));
    EXPECT_THAT(childRecorder.Reports, ElementsAre("collision enter"));
    EXPECT_EQ(childCollider.AttachedRigidbody(), root.GetComponent<Rigidbody>());
}

// Destroys its victim from inside the enter report, at once or deferred. The victim may be the
// very object this component sits on.
class DestroyOnContact : public Component {
public:
    Ref<SceneObject> Victim;
    bool Immediate = true;
    void OnCollisionEnter(const Collision&) override {
        // A Ref reads as null once its object is gone, so a further enter after the destruction
        // does nothing.
        if (SceneObject* victim = Victim.Get()) {
            Immediate ? GetScene().DestroyImmediate(*victim) : GetScene().Destroy(*victim);
        }
    }
};

class ThrowOnContact : public Component {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

TEST_F(ContactTest, CallbacksMayThrowOrDestroyEitherSide) {
    struct Case {
        const char* Name;
        bool DestroyBall;
        bool Immediate;
    };
    const Case cases[] = {
        {"ball now", true, true}, {"ball at frame end", true, false}, {"floor now", false, true}};
    for (const Case& c : cases) {
        SceneObject& floor = Floor();
        SceneObject& ball = Ball(Vector3(0.0f, 0.5f, 0.0f));
        // Added ahead of the destroyer and the recorder, so the test also needs the exception to
        // leave the other components' reports and the step itself undisturbed.
        floor.AddComponent<ThrowOnContact>();
        auto& destroyer = floor.AddComponent<DestroyOnContact>();
        destroyer.Victim = c.DestroyBall ? &ball : &floor;
        destroyer.Immediate = c.Immediate;
        auto& after = floor.AddComponent<ContactRecorder>();
        Ref<SceneObject> ballRef(ball);
        Ref<SceneObject> floorRef(floor);
        StepSeconds(1.0f);
        // Stepping the world does not run a whole frame, so the deferred destruction is flushed by
        // hand. The recorder is read only in this case; when the floor is destroyed at once, the
        // recorder goes with it and the reference must not be used.
        if (!c.Immediate) {
            EXPECT_EQ(after.Reports.front(), "collision enter") << c.Name;
            scene.FlushDestroyed();
        }
        // Steps on after the destruction, so that a contact still kept for the missing object
        // would be met here.
        StepSeconds(0.5f);
        EXPECT_TRUE((c.DestroyBall ? ballRef : floorRef).IsNull()) << c.Name;
        // Destroys whichever side survived, leaving an empty scene for the next case.
        for (const Ref<SceneObject>& left : {ballRef, floorRef}) {
            if (SceneObject* object = left.Get()) {
                scene.DestroyImmediate(*object);
            }
        }
    }
}

}  // namespace
}  // namespace engine
