/*
 * Follows balls from request to throw. The first request of a game turns the menu ball into the
 * current ball and spawns a smaller next ball beside it; each later request promotes the waiting
 * ball and spawns another. Tests put requests into the world, step time by frames or seconds, and
 * read tags, labels, transforms and net colliders. Much of the timing is tested from both sides,
 * just before and just after a step is due, so changing a tween's length means changing these
 * waits too.
 */
#include "game/ball/spawn_ball_system.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/ease.h"
#include "game/records/theme_slots.h"
#include "game/services/stored_theme.h"
#include "tests/game/spawning/spawning_fixture.h"

namespace game {
namespace {

using engine::EcsExtensionsUtilities;

class SpawnBallSystemTest : public SpawningFixture {
protected:
    // Takes the setup as a parameter so that a derived fixture can change the scene before it is
    // built.
    explicit SpawnBallSystemTest(SpawningSetup setup = {}) : SpawningFixture(setup) {}

    // The game's first frame: the menu ball is waiting and the first ball is asked for.
    MonoEntity& StartGame() {
        MonoEntity& menuBall = PutMenuBall();
        RequestBall();
        Frames(1);
        return menuBall;
    }

    engine::Entity NextBall() {
        // EXPECT is used because ASSERT cannot return from a function with a result. With no next
        // ball the caller gets an empty entity; with several it gets the first and the test is
        // marked as failed.
        const auto next = All<NextBallTag>();
        EXPECT_EQ(next.size(), 1u);
        return next.empty() ? engine::Entity() : next.front();
    }

    // As the throw leaves things: the thrown ball is no longer ready and the next is asked for.
    void Throw(engine::Entity ball) {
        ball.Del<ReadyForThrowingBallTag>();
        RequestBall();
    }

    // Baskets of these numbers, landed, with the spawners' requests cleared.
    void FieldOf(const std::vector<int>& numbers) {
        for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
            // Element i goes to stack i, one basket each, so the list must not be longer than the
            // field has stacks.
            RequestBasket(i, numbers[i]);
        }
        Seconds(1.0f);
    }

    std::multiset<int> NextNumbersAfter(int throws) {
        for (int i = 0; i < throws; ++i) {
            // All requests are made within one frame. A promoted ball keeps its NextBallTag until
            // its move ends, so after that single frame every ball drawn so far can still be
            // counted, including the one from StartGame.
            RequestBall();
        }
        Frames(1);
        std::multiset<int> numbers;
        for (engine::Entity ball : All<NextBallTag>()) {
            numbers.insert(NumberOf(ball));
        }
        return numbers;
    }
};

TEST_F(SpawnBallSystemTest, TheMenuBallBecomesTheCurrentBallAndIsReadyAtOnce) {
    MonoEntity& menuBall = PutMenuBall();
    // Kept as a copy, because the object is about to be tied to a different entity: the menu one
    // dies and the new one lives in InGameWorld.
    const engine::Entity menuEntity = menuBall.Entity();
    RequestBall();
    Frames(1);

    EXPECT_FALSE(menuEntity.IsAlive());
    const engine::Entity ball = menuBall.Entity();
    ASSERT_TRUE(ball.IsAlive());
    EXPECT_EQ(ball.GetWorld(), &InGameWorld);
    EXPECT_TRUE(ball.Has<BallTag>());
    EXPECT_TRUE(ball.Has<ReadyForThrowingBallTag>());
    EXPECT_FALSE(ball.Has<NextBallTag>());
    EXPECT_EQ(NumberOf(ball), 2);
    EXPECT_EQ(BallNumberLabel().Text(), "2");
    EXPECT_TRUE(ColliderOf(ball).IsEnabled());
    EXPECT_EQ(Count<SpawnBallRequest>(), 0);

    const auto& mesh = EcsExtensionsUtilities::GetOrThrowException<BallMeshLink>(ball).Mesh;
    ASSERT_FALSE(mesh.IsNull());
    EXPECT_EQ(mesh->Name(), "BallModel0");
    // The mesh hangs under the menu ball's own object, so it is dressed in place and not exchanged
    // for another ball.
    EXPECT_EQ(mesh->GetTransform().Parent(), &menuBall.GetTransform());
    const auto& particles = EcsExtensionsUtilities::GetOrThrowException<BallParticlesLink>(ball);
    ASSERT_FALSE(particles.FireParticles.IsNull());
    ASSERT_FALSE(particles.SmokeParticles.IsNull());
    EXPECT_EQ(particles.FireParticles->Object().Name(), "Fire");
    EXPECT_EQ(particles.SmokeParticles->Object().Name(), "Smoke");
    EXPECT_EQ(particles.FireParticles->GetTransform().Parent(), &menuBall.GetTransform());

    // The scale eases out quintically while the flight uses the default ease.
    Frames(9);
    // Ten frames have passed, the one that handled the request and nine more, so the tweens
    // already advance in the frame that starts them. Both last 0.3 seconds.
    const float t = 10.0f * kFrame / 0.3f;
    const float scaleShare = engine::ApplyEase(engine::Ease::OutQuint, t);
    EXPECT_NEAR(menuBall.GetTransform().LocalScale().x,
                kMenuBallScale + (1.0f - kMenuBallScale) * scaleShare, 1e-3f);
    const float moveShare = engine::ApplyEase(engine::kDefaultEase, t);
    ExpectNear(menuBall.GetTransform().Position(),
               kMenuBallSpot + (kBallSpot - kMenuBallSpot) * moveShare);
    Seconds(0.21f);
    ExpectNear(menuBall.GetTransform().Position(), kBallSpot);
    ExpectNear(menuBall.GetTransform().LocalScale(), engine::Vector3(1.0f));
    ExpectNear(menuBall.GetTransform().EulerAngles(), engine::Vector3(0.0f));
}

TEST_F(SpawnBallSystemTest, TheNextBallGrowsAfterAPauseToHalfSizeBesideTheSpot) {
    // Stored before the game starts, since the mesh is chosen when the ball is spawned.
    StoreThemeIndex(Settings(), ThemeSlot::Ball, 1);
    StartGame();
    const engine::Entity next = NextBall();
    EXPECT_EQ(EcsExtensionsUtilities::GetOrThrowException<BallMeshLink>(next).Mesh->Name(),
              "BallModel1");
    engine::Transform& transform = TransformOf(next);
    // The ball stands at its final place from its first frame; only its scale changes.
    ExpectNear(transform.Position(), kBallSpot + kSecondBallOffset);
    EXPECT_FALSE(ColliderOf(next).IsEnabled());
    EXPECT_FALSE(next.Has<ReadyForThrowingBallTag>());
    EXPECT_EQ(NextBallNumberLabel().Text(), std::to_string(NumberOf(next)));
    EXPECT_TRUE(next.Has<BallParticlesLink>());

    // After the first frame the scale is still zero at 0.28 seconds, between zero and a half at
    // 0.32, and exactly a half by 0.60.
    Seconds(0.28f);
    ExpectNear(transform.LocalScale(), engine::Vector3(0.0f));
    Seconds(0.04f);
    EXPECT_GT(transform.LocalScale().x, 0.0f);
    EXPECT_LT(transform.LocalScale().x, 0.5f);
    Seconds(0.28f);
    ExpectNear(transform.LocalScale(), engine::Vector3(0.5f));
}

struct SpecifiedCase {
    const char* Name;
    // False means that the request carries no numbers component at all, which differs from one
    // with default values.
    bool Specified;
    SpecifiedBallNumbersComponent Numbers;
    int ExpectedBall;
    int ExpectedNext;
};

class SpawnBallSpecifiedNumbersTest : public SpawnBallSystemTest,
                                      public ::testing::WithParamInterface<SpecifiedCase> {};

TEST_P(SpawnBallSpecifiedNumbersTest, TheFirstRequestSetsBothNumbers) {
    MonoEntity& menuBall = PutMenuBall();
    // The component has to be on the request before the frame runs, as the request is used up in
    // it.
    const engine::Entity request = RequestBall();
    if (GetParam().Specified) {
        request.Replace(GetParam().Numbers);
    }
    Frames(1);
    EXPECT_EQ(NumberOf(menuBall.Entity()), GetParam().ExpectedBall);
    EXPECT_EQ(BallNumberLabel().Text(), std::to_string(GetParam().ExpectedBall));
    EXPECT_EQ(NumberOf(NextBall()), GetParam().ExpectedNext);
    EXPECT_EQ(NextBallNumberLabel().Text(), std::to_string(GetParam().ExpectedNext));
}

// An empty field draws 2 for a next ball left to chance.
INSTANTIATE_TEST_SUITE_P(Requests, SpawnBallSpecifiedNumbersTest,
                         ::testing::Values(SpecifiedCase{"NewGame", false, {}, 2, 2},
                                           SpecifiedCase{"Restored", true, {8, 32}, 8, 32},
                                           SpecifiedCase{
                                               "NegativeNextIsDrawn", true, {8, -1}, 8, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpawnBallSystemTest, NextNumbersAreEveryPowerOfTwoUpToTheFieldsLargest) {
    // Seeded before StartGame, which already draws a number, so that each run of the test sees the
    // same sequence.
    engine::Random::Shared().Seed(7);
    FieldOf({0, 2, 16});
    StartGame();
    const std::multiset<int> numbers = NextNumbersAfter(200);
    // 200 requests plus the next ball that StartGame made.
    ASSERT_EQ(numbers.size(), 201u);
    for (int number : {2, 4, 8, 16}) {
        // Equal chances: about 50 each.
        EXPECT_GT(numbers.count(number), 25u) << number;
    }
    // The four counts add up to the total, so no other number was drawn: neither the 0 of the
    // empty basket nor anything above 16.
    EXPECT_EQ(numbers.count(2) + numbers.count(4) + numbers.count(8) + numbers.count(16), 201u);
}

TEST_F(SpawnBallSystemTest, AFieldOfEmptyBasketsAndTwosOnlyGivesTwos) {
    // The largest number on the field is 2, which leaves a single power of two to draw.
    FieldOf({0, 2, 0});
    StartGame();
    const std::multiset<int> numbers = NextNumbersAfter(50);
    EXPECT_EQ(numbers.count(2), numbers.size());
}

TEST_F(SpawnBallSystemTest, AfterAThrowTheWaitingBallShowsAtOnceButIsReadyOnlyAfterItsMove) {
    MonoEntity& first = StartGame();
    // Lets the menu ball's flight and the next ball's growth finish, so that only the promotion is
    // moving afterwards.
    Seconds(1.0f);
    const engine::Entity waiting = NextBall();
    const int waitingNumber = NumberOf(waiting);
    Throw(first.Entity());
    Frames(1);

    EXPECT_EQ(BallNumberLabel().Text(), std::to_string(waitingNumber));
    EXPECT_TRUE(waiting.Has<NextBallTag>());
    EXPECT_FALSE(waiting.Has<ReadyForThrowingBallTag>());
    EXPECT_FALSE(ColliderOf(waiting).IsEnabled());
    const auto newNext = All<NextBallTag>();
    // The waiting ball keeps its tag while it moves, so two balls carry it for now. The newer one
    // comes last, which the label check below depends on.
    ASSERT_EQ(newNext.size(), 2u);
    EXPECT_EQ(NextBallNumberLabel().Text(), std::to_string(NumberOf(newNext.back())));

    // The move takes about half a second: the ball is not ready at 0.47 seconds after the first
    // frame, but is at 0.50. Readiness, collider, loss of the tag and the particles request come
    // together at its end.
    Seconds(0.47f);
    EXPECT_FALSE(waiting.Has<ReadyForThrowingBallTag>());
    EXPECT_EQ(Count<CheckParticlesRequest>(), 0);
    Seconds(0.03f);
    EXPECT_TRUE(waiting.Has<ReadyForThrowingBallTag>());
    EXPECT_FALSE(waiting.Has<NextBallTag>());
    EXPECT_TRUE(ColliderOf(waiting).IsEnabled());
    EXPECT_EQ(Count<CheckParticlesRequest>(), 1);
    ExpectNear(TransformOf(waiting).Position(), kBallSpot);
    ExpectNear(TransformOf(waiting).LocalScale(), engine::Vector3(1.0f));
    EXPECT_EQ(All<NextBallTag>(), std::vector<engine::Entity>{newNext.back()});
}

TEST_F(SpawnBallSystemTest, OnlyTheFirstOfTwoRequestsIsHandledInTheFrameThatStartsAGame) {
    PutMenuBall();
    RequestBall();
    // The second request has to survive the frame that starts the game and be handled in the next
    // one. There it promotes the first next ball, which is still tagged while moving, so the count
    // is then 2.
    const engine::Entity second = RequestBall();
    Frames(1);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(Count<NextBallTag>(), 1);

    Frames(1);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(Count<NextBallTag>(), 2);
}

TEST_F(SpawnBallSystemTest, APromotionWhoseGameEndedMeanwhileLeavesNoTrace) {
    StartGame();
    Seconds(1.0f);
    RequestBall();
    Frames(1);
    // Ends the game while the waiting ball is still on its way, so the end of the move finds its
    // world gone.
    InGameWorld.Destroy();
    const engine::LogCapture log;
    // Longer than the half second of the move, so its completion falls inside the captured span.
    // An empty log means that it stopped without even a warning.
    Seconds(0.6f);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SpawnBallSystemTest, EveryNetHoldsTheLatestBallInItsFirstPairOnly) {
    // The baskets must be there before the ball, because spawning a ball hands its collider to the
    // nets on the field.
    FieldOf({0, 0, 0});
    StartGame();
    const engine::Entity next = NextBall();
    for (engine::Entity basket : All<BasketTag>()) {
        const auto pairs = NetOf(basket).GetSphereColliders();
        ASSERT_EQ(pairs.size(), 2u);
        // Compares addresses: the next ball was spawned after the menu ball was taken over, so it
        // is the one the net must hold.
        EXPECT_EQ(pairs[0].First.Get(), &ColliderOf(next));
        EXPECT_TRUE(pairs[0].Second.IsNull());
        EXPECT_EQ(pairs[1].First.Get(), &Placeholder());
        EXPECT_EQ(pairs[1].Second.Get(), &Placeholder());
    }
}

class SpawnBallWithBoxColliderTest : public SpawnBallSystemTest {
protected:
    // Names one field of the setup; the others keep their defaults.
    SpawnBallWithBoxColliderTest() : SpawnBallSystemTest({.SphereBallCollider = false}) {}
};

TEST_F(SpawnBallWithBoxColliderTest, ABallWithoutASphereLeavesEveryNetsFirstPairEmpty) {
    FieldOf({0, 0, 0});
    StartGame();
    for (engine::Entity basket : All<BasketTag>()) {
        const auto pairs = NetOf(basket).GetSphereColliders();
        ASSERT_EQ(pairs.size(), 2u);
        // The first pair must be emptied, not left with the placeholder, while the second pair
        // keeps its placeholder as before.
        EXPECT_TRUE(pairs[0].First.IsNull());
        EXPECT_TRUE(pairs[0].Second.IsNull());
        EXPECT_EQ(pairs[1].First.Get(), &Placeholder());
    }
}

}  // namespace
}  // namespace game
