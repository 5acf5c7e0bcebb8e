/*
 * Exercises an object pool that hands out scene objects bound to ECS entities and parks them when
 * they come back. Tests draw objects with Take, return them with Release, either at once or
 * through a routine with a delay, and then check the entity, the object's pose and body, and which
 * object the next Take yields. That last check is how a test sees what the pool holds, because
 * identity of addresses shows whether an object was reused. Time moves when a test calls
 * StepFrames, so a delayed release stays pending until enough frames have run.
 */
#include "game/links/mono_entities_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/cloth.h"
#include "game/links/ball_tag_mono_link.h"
#include "game/links/basket_tag_mono_link.h"
#include "game/links/pools.h"
#include "game/links/rigidbody_mono_link.h"
#include "game/links/transform_mono_link.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "tests/game/links/link_scene_fixture.h"

namespace game {
namespace {

// Where fresh and released objects are expected to sit. At 1000 units up it is far from the
// heights of 2 and 5 used for balls in play, so a parked ball cannot be confused with a moving
// one.
const engine::Vector3 kParked(0.0f, 1000.0f, 0.0f);

class MonoEntitiesPoolTest : public LinkSceneFixture {
protected:
    MonoEntitiesPoolTest()
        : BallTemplate(Template("Ball",
                                [this](engine::SceneObject& root) {
                                    // The builder runs when the pool instantiates a ball, not
                                    // here, and BallLayer was already set by the base fixture's
                                    // constructor.
                                    root.SetLayer(BallLayer);
                                    // A ball starts kinematic, so gravity leaves it in place after
                                    // Take until a test clears the flag, as TakeMovingBall does.
                                    root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                                    root.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
                                    root.AddComponent<MonoEntity>();
                                    root.AddComponent<TransformMonoLink>();
                                    root.AddComponent<RigidbodyMonoLink>();
                                    root.AddComponent<BallTagMonoLInk>();
                                })),
          Pool(BallTemplate, TheScene),
          Context(TheScene.CreateObject("scene context").AddComponent<engine::Component>()) {}

    // A taken ball let go under physics, so it moves, spins and has been scaled.
    MonoEntity& TakeMovingBall(engine::Entity entity) {
        MonoEntity& ball = Pool.Take(entity);
        ball.GetTransform().SetPosition(engine::Vector3(0.0f, 5.0f, 0.0f));
        ball.GetTransform().SetLocalScale(engine::Vector3(2.0f));
        auto& body = *ball.Object().GetComponent<engine::Rigidbody>();
        // Cleared before the velocities are set, so that they act on a dynamic body and the next
        // frames really move it.
        body.SetIsKinematic(false);
        body.SetVelocity(engine::Vector3(1.0f, 2.0f, 0.0f));
        body.SetAngularVelocity(engine::Vector3(0.0f, 0.0f, 3.0f));
        StepFrames(2);
        return ball;
    }

    // Position is compared with a tolerance, but scale and both velocities exactly, so a body left
    // with even a slight drift or spin fails here.
    static void ExpectParked(const MonoEntity& ball) {
        const auto& body = *ball.Object().GetComponent<engine::Rigidbody>();
        EXPECT_TRUE(engine::NearlyEqual(ball.GetTransform().Position(), kParked));
        EXPECT_EQ(ball.GetTransform().LocalScale(), engine::Vector3(1.0f));
        EXPECT_EQ(body.Velocity(), engine::Vector3(0.0f));
        EXPECT_EQ(body.AngularVelocity(), engine::Vector3(0.0f));
        EXPECT_TRUE(body.IsKinematic());
    }

    // Must stay above Pool: members are initialised in declaration order, and Pool's initialiser
    // reads this template.
    engine::PrefabPtr BallTemplate;
    MonoEntitiesPool Pool;
    // A host for the routines of timed releases. It sits on an object that is not pooled, so
    // switching a ball off cannot stop a routine started here.
    engine::Component& Context;
};

TEST_F(MonoEntitiesPoolTest, AnEmptyPoolInstantiatesAParkedObjectAndBindsIt) {
    const engine::Entity entity = Ecs.NewEntity();
    MonoEntity& ball = Pool.Take(entity);
    EXPECT_EQ(ball.Entity(), entity);
    EXPECT_TRUE(entity.Has<BallTag>());
    EXPECT_EQ(entity.Get<TransformLink>().Transform.Get(), &ball.GetTransform());
    EXPECT_TRUE(engine::NearlyEqual(ball.GetTransform().Position(), kParked));
    EXPECT_TRUE(engine::NearlyEqual(ball.GetTransform().Rotation(), engine::IdentityRotation()));
    EXPECT_EQ(ball.GetTransform().Parent(), nullptr);
    // The first ball is still out and the pool is empty, so a second Take has to instantiate
    // another object.
    EXPECT_NE(&Pool.Take(Ecs.NewEntity()), &ball);
}

TEST_F(MonoEntitiesPoolTest, TakeHandsOutTheObjectReleasedLast) {
    MonoEntity& first = Pool.Take(Ecs.NewEntity());
    MonoEntity& second = Pool.Take(Ecs.NewEntity());
    // Released in the order first, second; the two Takes below must yield second, then first, so
    // the pool works as a stack.
    Pool.Release(first);
    Pool.Release(second);
    const engine::Entity entity = Ecs.NewEntity();
    EXPECT_EQ(&Pool.Take(entity), &second);
    EXPECT_EQ(second.Entity(), entity);
    EXPECT_TRUE(entity.Has<BallTag>());
    EXPECT_EQ(&Pool.Take(Ecs.NewEntity()), &first);
}

TEST_F(MonoEntitiesPoolTest, ReleaseDestroysALiveEntityAndParksTheObject) {
    const engine::Entity entity = Ecs.NewEntity();
    MonoEntity& ball = TakeMovingBall(entity);
    // Makes sure there is motion to reset; with a ball at rest the velocity checks in ExpectParked
    // would prove nothing.
    ASSERT_GT(glm::length(ball.Object().GetComponent<engine::Rigidbody>()->Velocity()), 0.0f);
    Pool.Release(ball);
    EXPECT_FALSE(entity.IsAlive());
    ExpectParked(ball);
    // More physics frames must not pull the object away from its parking place, which they would
    // if the body were left dynamic.
    StepFrames(10);
    ExpectParked(ball);
}

// Parked, an object costs nothing: in no update pass, no physics step and no camera's view.
TEST_F(MonoEntitiesPoolTest, AParkedObjectIsSwitchedOffUntilItIsTakenAgain) {
    MonoEntity& ball = Pool.Take(Ecs.NewEntity());
    // This reference stays usable across the release and the second Take, because the pool keeps
    // the object instead of destroying it.
    const auto& body = *ball.Object().GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body.IsActiveAndEnabled());
    Pool.Release(ball);
    EXPECT_FALSE(ball.Object().ActiveInHierarchy());
    EXPECT_FALSE(body.IsActiveAndEnabled());
    EXPECT_EQ(&Pool.Take(Ecs.NewEntity()), &ball);
    EXPECT_TRUE(body.IsActiveAndEnabled());
}

// The spawn switches a basket's net on once the basket hangs in the field; taken, it is still off.
TEST_F(MonoEntitiesPoolTest, AParkedObjectsNetsAreSwitchedOff) {
    const engine::PrefabPtr basketTemplate = Template("Basket", [this](engine::SceneObject& root) {
        root.AddComponent<MonoEntity>();
        // The cloth hangs on a child, so the pool has to look below the root to switch it off.
        TheScene.CreateObject("Net", &root.GetTransform()).AddComponent<engine::Cloth>();
    });
    MonoEntitiesPool baskets(basketTemplate, TheScene);
    MonoEntity& basket = baskets.Take(Ecs.NewEntity());
    engine::Cloth& net = *basket.Object().GetComponentInChildren<engine::Cloth>(true);
    ASSERT_TRUE(net.IsActiveAndEnabled());
    baskets.Release(basket);
    EXPECT_FALSE(net.IsActiveAndEnabled());
    EXPECT_EQ(&baskets.Take(Ecs.NewEntity()), &basket);
    // The basket is active again while its net is not, so the net's own switch must have been
    // turned off. Had it been off merely through its inactive parent, it would have come back with
    // the basket.
    EXPECT_TRUE(basket.Object().ActiveInHierarchy());
    EXPECT_FALSE(net.IsActiveAndEnabled());
}

TEST_F(MonoEntitiesPoolTest, ReleaseOfAnObjectWhoseEntityIsGoneOnlyParksIt) {
    const std::vector<std::pair<const char*, std::function<void(engine::World&, engine::Entity)>>>
        gone = {
            {"entity destroyed", [](engine::World&, engine::Entity entity) { entity.Destroy(); }},
            {"world destroyed", [](engine::World& world, engine::Entity) { world.Destroy(); }},
        };
    for (const auto& [name, kill] : gone) {
        SCOPED_TRACE(name);
        // Each round binds to a world of its own, because the second case destroys the whole world
        // and must leave Ecs usable.
        engine::World world;
        const engine::Entity entity = world.NewEntity();
        MonoEntity& ball = TakeMovingBall(entity);
        kill(world, entity);
        // A newcomer may reuse the dead entity's index; the stale handle must not reach it.
        const engine::Entity newcomer = world.IsAlive() ? world.NewEntity() : engine::Entity();
        // Capturing starts after the kill, so an empty log means that the release itself had
        // nothing to complain about.
        engine::LogCapture log;
        Pool.Release(ball);
        EXPECT_EQ(log.Text(), "");
        ExpectParked(ball);
        // The newcomer is null when the world was destroyed; in the other case it must survive,
        // which shows that the release did not destroy an entity through the old handle.
        EXPECT_TRUE(newcomer.IsNull() || newcomer.IsAlive());
        // Proves that the ball went back to the pool, and also empties the pool, so the next round
        // starts with a newly instantiated ball.
        EXPECT_EQ(&Pool.Take(Ecs.NewEntity()), &ball);
    }
}

TEST_F(MonoEntitiesPoolTest, ATimedReleaseDestroysTheEntityAtOnceAndParksLater) {
    const engine::Entity entity = Ecs.NewEntity();
    MonoEntity& ball = TakeMovingBall(entity);
    // The delay puts off just the parking. The entity is gone right after this line, before any
    // frame has run.
    Context.StartRoutine(Pool.Release(ball, 5.0f));
    EXPECT_FALSE(entity.IsAlive());

    StepFrames(60);  // still falling, out of every system's sight
    // The ball was thrown upwards at 2 from a height of 5, so it first rises; after a second
    // gravity has brought it back below its start.
    EXPECT_LT(ball.GetTransform().Position().y, 5.0f);
    EXPECT_FALSE(ball.Object().GetComponent<engine::Rigidbody>()->IsKinematic());
    // While the delay runs the ball is not on offer, so this Take must give a different object.
    MonoEntity& other = Pool.Take(Ecs.NewEntity());
    EXPECT_NE(&other, &ball);

    // With the 60 frames above this makes 60 + 230 = 290, just short of 5 s, so the ball must
    // still be low and not at height 1000. The 15 frames after that make 305, or about 5.08 s,
    // which passes the delay.
    StepFrames(3 * 60 + 50);  // 4.83 s in all
    EXPECT_LT(ball.GetTransform().Position().y, 5.0f);
    StepFrames(15);
    ExpectParked(ball);
    EXPECT_EQ(&Pool.Take(Ecs.NewEntity()), &ball);
}

TEST_F(MonoEntitiesPoolTest, ASecondReleaseIsIgnoredSoNoObjectIsHandedOutTwice) {
    const std::vector<std::pair<const char*, std::function<void(MonoEntity&)>>> doubles = {
        {"released twice",
         [this](MonoEntity& ball) {
             Pool.Release(ball);
             Pool.Release(ball);
         }},
        {"timed release twice",
         [this](MonoEntity& ball) {
             Context.StartRoutine(Pool.Release(ball, 0.5f));
             Context.StartRoutine(Pool.Release(ball, 1.0f));
             // 90 frames are 1.5 s, enough for both delays of 0.5 s and 1 s to run out.
             StepFrames(90);
         }},
        {"released at once during a timed release",
         [this](MonoEntity& ball) {
             Context.StartRoutine(Pool.Release(ball, 0.5f));
             Pool.Release(ball);
             StepFrames(60);
         }},
    };
    for (const auto& [name, release] : doubles) {
        SCOPED_TRACE(name);
        MonoEntity& ball = Pool.Take(Ecs.NewEntity());
        engine::LogCapture log;
        release(ball);
        EXPECT_TRUE(log.Contains("already in the pool")) << log.Text();
        // Two Takes in a row expose a double entry: had the ball been stored twice, both would
        // return the same object.
        MonoEntity& first = Pool.Take(Ecs.NewEntity());
        MonoEntity& second = Pool.Take(Ecs.NewEntity());
        EXPECT_NE(&first, &second);
        Pool.Release(first);
        Pool.Release(second);
    }
}

TEST_F(MonoEntitiesPoolTest, ATimedReleaseLeavesAnObjectThatWasTakenAgainMeanwhile) {
    MonoEntity& ball = Pool.Take(Ecs.NewEntity());
    Context.StartRoutine(Pool.Release(ball, 0.5f));
    Pool.Release(ball);  // a caller fault: released a second time
    const engine::Entity entity = Ecs.NewEntity();
    // The ball is the pool's one free object, so it goes out again under a new entity while the
    // first routine is still waiting.
    ASSERT_EQ(&Pool.Take(entity), &ball);
    ball.GetTransform().SetPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
    // Opened after the second release, so the expected line can only come from the frames below,
    // in which the 0.5 s delay ends.
    engine::LogCapture log;
    StepFrames(60);
    EXPECT_TRUE(log.Contains("taken again")) << log.Text();
    EXPECT_EQ(ball.Entity(), entity);
    EXPECT_TRUE(entity.IsAlive());
    // The ball is kinematic and does not fall, so any change of place would mean that the late
    // routine had parked it under its new owner.
    EXPECT_TRUE(engine::NearlyEqual(ball.GetTransform().Position(), engine::Vector3(0, 2, 0)));
}

TEST_F(MonoEntitiesPoolTest, TakeRefusesADeadEntityAndKeepsThePoolIntact) {
    MonoEntity& ball = Pool.Take(Ecs.NewEntity());
    Pool.Release(ball);
    const engine::Entity dead = Ecs.NewEntity();
    dead.Destroy();
    EXPECT_THROW(Pool.Take(dead), std::invalid_argument);
    EXPECT_THROW(Pool.Take(engine::Entity()), std::invalid_argument);
    // Getting the same ball after two refusals shows that a failed Take does not remove an object
    // from the pool.
    EXPECT_EQ(&Pool.Take(Ecs.NewEntity()), &ball);
}

TEST_F(MonoEntitiesPoolTest, AnUnsetTemplateFailsAtTheFirstInstantiation) {
    // Building a pool without a template is accepted; the error comes from the Take that has to
    // instantiate something.
    MonoEntitiesPool unset(nullptr, TheScene);
    EXPECT_THROW(unset.Take(Ecs.NewEntity()), std::invalid_argument);
}

TEST_F(MonoEntitiesPoolTest, PoolsHoldABallPoolAndABasketPool) {
    const auto basketTemplate = Template("Basket", [](engine::SceneObject& root) {
        root.AddComponent<MonoEntity>();
        root.AddComponent<BasketTagMonoLink>();
    });
    Pools pools(BallTemplate, basketTemplate, TheScene);
    const engine::Entity ball = Ecs.NewEntity();
    const engine::Entity basket = Ecs.NewEntity();
    pools.BallPool.Take(ball);
    pools.BasketPool.Take(basket);
    // Checking both tags on both entities would catch the two templates being swapped between the
    // pools.
    EXPECT_TRUE(ball.Has<BallTag>());
    EXPECT_FALSE(ball.Has<BasketTag>());
    EXPECT_TRUE(basket.Has<BasketTag>());
    EXPECT_FALSE(basket.Has<BallTag>());
}

}  // namespace
}  // namespace game
