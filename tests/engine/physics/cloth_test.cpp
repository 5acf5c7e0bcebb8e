/*
 * Hangs a cloth net from a basket, steps the physics scene and checks how the net falls, follows,
 * collides and sleeps. Tests move the basket or the spheres between steps, then read the particles
 * in world space or the mesh in the basket's own space. Spheres act on the net through the list
 * given to SetSphereColliders, not by merely being in the scene. A rising mesh Revision is the
 * sign that the net was updated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/physics/cloth.h"
#include "physics_fixture.h"

namespace engine {
namespace {

class ClothTest : public PhysicsTest {
protected:
    ClothTest() {
        // Heights in the tests count from this 3.0: with a length of 0.6 the net hangs down to
        // about 2.4.
        basket.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
        net = &basket.AddComponent<Cloth>(NetShape{6, 16, 0.5f, 0.3f, 0.6f});
    }

    // The sphere has no Rigidbody, so it stays where a test puts it. The scene owns the object;
    // the reference ends with it.
    SceneObject& StaticSphere(const Vector3& position, float radius) {
        SceneObject& object = scene.CreateObject("sphere");
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        return object;
    }

    // The smallest distance from any free particle to the point.
    float Closest(const Vector3& point) const {
        float closest = 1e9f;
        // The first 16 particles are the top row, which is fixed to the basket and cannot give way
        // to a sphere, so they are left out.
        for (std::size_t i = 16; i < net->Particles().size(); ++i) {
            closest = std::min(closest, glm::length(net->Particles()[i] - point));
        }
        return closest;
    }

    // The inherited scene is built before this member, so the constructor body can already use the
    // basket.
    SceneObject& basket = scene.CreateObject("basket");
    Cloth* net = nullptr;
};

TEST_F(ClothTest, NetHangsBelowItsRingAndSettles) {
    StepSeconds(3.0f);
    const std::vector<Vector3> settled = net->Particles();
    StepFrames(1);
    for (std::size_t i = 0; i < settled.size(); ++i) {
        EXPECT_LE(settled[i].y, 3.0f + 1e-4f) << i;
        // Compares two successive frames: a net still swinging would move more than 0.001 in one.
        EXPECT_LT(glm::length(net->Particles()[i] - settled[i]), 1e-3f) << i;
    }
    const float lowest = std::min_element(settled.begin(), settled.end(), [](auto& a, auto& b) {
                             return a.y < b.y;
                         })->y;
    EXPECT_NEAR(lowest, 3.0f - 0.6f, 0.1f);
}

TEST_F(ClothTest, TopRowFollowsTheBasketAndTheMeshIsInObjectSpace) {
    const auto revision = net->Mesh()->Revision;
    basket.GetTransform().SetPosition(Vector3(2.0f, 1.0f, 0.0f));
    StepFrames(1);
    EXPECT_GT(net->Mesh()->Revision, revision);
    // The ring has radius 0.5, so with the basket at x = 2 the first particle is at 2.5 in the
    // world and still at 0.5 in the mesh.
    EXPECT_TRUE(NearlyEqual(net->Particles()[0], Vector3(2.5f, 1.0f, 0.0f)));
    EXPECT_TRUE(NearlyEqual(net->Mesh()->Positions[0], Vector3(0.5f, 0.0f, 0.0f)));
    StepSeconds(3.0f);
    // The last particle is in the free bottom row. Left behind under the old place at x = 0 it
    // would stay near or below 0.5, so passing 1 shows that the whole net came along.
    EXPECT_GT(net->Particles().back().x, 1.0f);
}

// A pooled basket is put in its place in one step, and drops into its stack in a few: its net
// keeps its shape all the way instead of trailing behind in long strands.
TEST_F(ClothTest, ANetMovedFarOrFastKeepsItsShape) {
    // A bound no unstretched particle can pass: 0.5 out to the ring, then at most 0.6 along the
    // net, gives 1.1 from the basket's centre.
    const float reach = 0.6f + 0.5f;
    StepSeconds(1.0f);
    const std::vector<Vector3> moves{
        {0.0f, 997.0f, 0.0f}, {0.0f, -2.4f, 0.0f}, {3.0f, 0.0f, -3.0f}};
    for (const Vector3& move : moves) {
        SCOPED_TRACE(testing::Message() << move.x << ", " << move.y << ", " << move.z);
        // Each move is made on five steps in a row, so the first carries the basket up 4985 in
        // all. The shape is checked after each step, as a stretch that soon recovers is a failure
        // too.
        for (int step = 0; step < 5; ++step) {
            basket.GetTransform().SetPosition(basket.GetTransform().Position() + move);
            StepFrames(1);
            const Vector3 anchor = basket.GetTransform().Position();
            for (const Vector3& particle : net->Particles()) {
                EXPECT_LT(glm::length(particle - anchor), reach);
            }
        }
    }
}

TEST_F(ClothTest, MeshNormalsFaceOutwards) {
    StepSeconds(1.0f);
    const MeshData& mesh = *net->Mesh();
    ASSERT_EQ(mesh.Normals.size(), mesh.Positions.size());
    for (std::size_t i = 0; i < mesh.Positions.size(); ++i) {
        // The mesh is centred on the basket's axis, so a position without its height points
        // straight outwards. The slope of the net then does not affect the sign.
        const Vector3 radial(mesh.Positions[i].x, 0.0f, mesh.Positions[i].z);
        EXPECT_GT(glm::dot(mesh.Normals[i], radial), 0.0f) << i;
    }
}

// A settled net is left alone until a listed sphere comes within its reach; then it reacts.
TEST_F(ClothTest, ASettledNetWakesForASphereThatComesNear) {
    SceneObject& ball = StaticSphere(Vector3(0.0f, 20.0f, 0.0f), 0.42f);
    net->SetSphereColliders({{ball.GetComponent<SphereCollider>(), nullptr}});
    StepSeconds(3.0f);
    const std::vector<Vector3> settled = net->Particles();
    StepSeconds(1.0f);
    // Exact equality is meant: a sleeping net is not stepped at all, where a merely slow one would
    // drift in the last digits.
    EXPECT_EQ(net->Particles(), settled);
    const Vector3 inside(0.0f, 2.7f, 0.0f);
    ball.GetTransform().SetPosition(inside);
    StepSeconds(0.5f);
    EXPECT_GE(Closest(inside), 0.42f - 1e-3f);
}

TEST_F(ClothTest, ASettledNetSleepsThroughFarSpheresAndWakesWhenItsBasketMoves) {
    SceneObject& ball = StaticSphere(Vector3(0.0f, 20.0f, 0.0f), 0.42f);
    net->SetSphereColliders({{ball.GetComponent<SphereCollider>(), nullptr}});
    StepSeconds(3.0f);
    ASSERT_TRUE(net->IsSleeping());
    for (int frame = 0; frame < 10; ++frame) {
        // The sphere moves every frame but stays some 17 above the net, so movement of a listed
        // sphere alone must not wake it.
        ball.GetTransform().SetPosition(Vector3(0.1f * static_cast<float>(frame), 20.0f, 0.0f));
        StepFrames(1);
    }
    EXPECT_TRUE(net->IsSleeping());
    const auto revision = net->Mesh()->Revision;
    basket.GetTransform().SetPosition(Vector3(0.0f, 3.5f, 0.0f));
    StepFrames(1);
    EXPECT_FALSE(net->IsSleeping());
    EXPECT_GT(net->Mesh()->Revision, revision);
    EXPECT_NEAR(net->Particles()[0].y, 3.5f, 1e-4f);
}

TEST_F(ClothTest, OnlyListedSpheresPushTheNetOut) {
    const Vector3 inside(0.0f, 2.7f, 0.0f);
    SceneObject& listed = StaticSphere(inside, 0.42f);
    SceneObject& unlisted = StaticSphere(inside + Vector3(0.0f, -0.15f, 0.0f), 0.42f);
    // The empty second pair pushes nothing but must keep its place in the list, as the size and
    // null checks below expect.
    net->SetSphereColliders({{listed.GetComponent<SphereCollider>(), nullptr}, {}});
    StepSeconds(1.0f);
    EXPECT_GE(Closest(inside), 0.42f - 1e-3f);
    // Had the unlisted sphere pushed too, no free particle would be much nearer than 0.42 to its
    // centre; one within 0.40 shows that it did not.
    EXPECT_LT(Closest(unlisted.GetTransform().Position()), 0.42f - 0.02f);
    ASSERT_EQ(net->GetSphereColliders().size(), 2u);
    EXPECT_TRUE(net->GetSphereColliders()[1].First.IsNull());
}

TEST_F(ClothTest, PairOfSpheresPushesTheNetOutOfTheCapsuleBetweenThem) {
    SceneObject& top = StaticSphere(Vector3(0.0f, 2.9f, 0.0f), 0.38f);
    SceneObject& bottom = StaticSphere(Vector3(0.0f, 2.4f, 0.0f), 0.38f);
    net->SetSphereColliders(
        {{top.GetComponent<SphereCollider>(), bottom.GetComponent<SphereCollider>()}});
    StepSeconds(1.0f);
    // The midpoint is 0.25 from both centres. Two separate spheres would let a particle at that
    // height come within about 0.29, the root of 0.38² - 0.25²; only the capsule between them
    // keeps it 0.38 away.
    EXPECT_GE(Closest(Vector3(0.0f, 2.65f, 0.0f)), 0.38f - 1e-3f);
}

TEST_F(ClothTest, BallMovingThroughPushesTheNetWithoutBeingSlowed) {
    // Without gravity the ball's velocity can change only through contact, so the final check
    // shows that the net does not push back.
    world.SetGravity(Vector3(0.0f));
    StepFrames(1);
    SceneObject& ball = Ball(Vector3(0.0f, 3.5f, 0.0f), 0.35f);
    net->SetSphereColliders({{ball.GetComponent<SphereCollider>(), nullptr}});
    ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f, -1.0f, 0.0f));
    float closest = 1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        // Taken on every frame, because the ball is passing through and its deepest overlap may
        // come at any point on the way.
        closest = std::min(closest, Closest(ball.GetTransform().Position()));
    }
    EXPECT_GE(closest, 0.35f - 0.02f);
    EXPECT_TRUE(
        NearlyEqual(ball.GetComponent<Rigidbody>()->Velocity(), Vector3(0.0f, -1.0f, 0.0f)));
}

TEST_F(ClothTest, DestroyedOrDisabledSpheresAreSkipped) {
    SceneObject& gone = StaticSphere(Vector3(0.0f, 2.7f, 0.0f), 0.42f);
    SceneObject& off = StaticSphere(Vector3(0.0f, 2.7f, 0.0f), 0.42f);
    off.GetComponent<SphereCollider>()->SetEnabled(false);
    // The two spheres sit in different places of their pairs, so skipping is checked for the first
    // and for the second.
    net->SetSphereColliders({{gone.GetComponent<SphereCollider>(), nullptr},
                             {nullptr, off.GetComponent<SphereCollider>()}});
    // Destroyed after it was listed, so the net meets a reference to a collider that is gone while
    // it steps.
    scene.DestroyImmediate(gone);
    StepSeconds(1.0f);
    EXPECT_LT(Closest(Vector3(0.0f, 2.7f, 0.0f)), 0.4f);
}

TEST_F(ClothTest, InactiveNetIsNotSimulated) {
    StepFrames(1);
    basket.SetActive(false);
    const std::vector<Vector3> before = net->Particles();
    const auto revision = net->Mesh()->Revision;
    StepSeconds(1.0f);
    EXPECT_EQ(net->Particles(), before);
    EXPECT_EQ(net->Mesh()->Revision, revision);
    basket.SetActive(true);
    StepFrames(1);
    EXPECT_GT(net->Mesh()->Revision, revision);
}

TEST(ClothShapeTest, RejectsDegenerateShapes) {
    // Each shape spoils one value of the fixture's valid one: a single row, two columns, a zero
    // ring radius, a negative length.
    const NetShape shapes[] = {{1, 16, 0.5f, 0.3f, 0.6f},
                               {6, 2, 0.5f, 0.3f, 0.6f},
                               {6, 16, 0.0f, 0.3f, 0.6f},
                               {6, 16, 0.5f, 0.3f, -1.0f}};
    for (const NetShape& shape : shapes) {
        EXPECT_THROW(Cloth{shape}, std::invalid_argument);
    }
    Cloth cloth;
    EXPECT_THROW(cloth.SetDamping(1.5f), std::invalid_argument);
}

}  // namespace
}  // namespace engine
