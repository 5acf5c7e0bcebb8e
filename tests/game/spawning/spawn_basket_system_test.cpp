/*
 * Follows baskets from request to landing and on to the end of a game. A request puts a pooled
 * basket on top of its stack, dresses it from the stored themes, and after a delay drops it into
 * place, where the landing asks for a check for similar baskets. A request for a full stack adds
 * nothing but marks the top basket as closing the stack, and once every stack is closed the game
 * is asked to finish. Tests make requests, step time, and read the field, the references and the
 * remaining requests.
 */
#include "game/baskets/spawn_basket_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/links/mono_entities_pool.h"
#include "game/records/flow_records.h"
#include "game/records/theme_slots.h"
#include "game/services/basket_number_color.h"
#include "game/services/stored_theme.h"
#include "tests/game/spawning/spawning_fixture.h"

namespace game {
namespace {

class SpawnBasketSystemTest : public SpawningFixture {
protected:
    explicit SpawnBasketSystemTest(SpawningSetup setup = {}) : SpawningFixture(setup) {}

    // Fills a stack with landed baskets.
    void Stack(int stackIndex, int count) {
        for (int i = 0; i < count; ++i) {
            RequestBasket(stackIndex, 2);
        }
        // Longer than the 0.8 seconds a landing takes, so no basket is still moving when the test
        // goes on.
        Seconds(1.0f);
    }
};

TEST_F(SpawnBasketSystemTest, ANewFieldDropsOneEmptyBasketPerStackAndLandsAfterEightTenths) {
    for (int stack = 0; stack < 3; ++stack) {
        RequestBasket(stack);
    }
    Frames(1);
    ASSERT_EQ(Count<SpawnBasketRequest>(), 0);
    const float xs[] = {-kD, 0.0f, kD};
    std::vector<engine::Entity> baskets;
    for (int stack = 0; stack < 3; ++stack) {
        // The field knows the basket from the first frame, long before it is seen to arrive.
        ASSERT_EQ(Field.GetLatestIndexInStack(stack), 0);
        const engine::Entity basket = Field.GetBasket(stack, 0);
        baskets.push_back(basket);
        EXPECT_EQ(basket.Get<BasketStackIndexComponent>().StackIndex, stack);
        EXPECT_EQ(NumberOf(basket), 0);
        EXPECT_EQ(ReferencesOf(basket).NumberLabel->Text(), "");
        EXPECT_TRUE(ReferencesOf(basket).GoalZone->IsEnabled());
        EXPECT_FLOAT_EQ(ReferencesOf(basket).Ring->LocalPosition().y, 0.0f);
        // Still at the pool's parking place although the field already counts it.
        ExpectNear(TransformOf(basket).Position(), MonoEntitiesPool::kParkPosition);
        const auto& meshes = basket.Get<BasketMeshesLink>();
        EXPECT_EQ(meshes.ShieldMesh->Name(), "Shield0");
        EXPECT_EQ(meshes.CartMesh->Name(), "Cart0");
        ASSERT_FALSE(meshes.NetCloth.IsNull());
    }

    // Out of sight until it drops in from just above its place, never across the top of the
    // screen.
    Seconds(0.28f);
    ExpectNear(TransformOf(baskets[1]).Position(), MonoEntitiesPool::kParkPosition);
    Seconds(0.03f);
    const engine::Vector3 dropping = TransformOf(baskets[1]).Position();
    // The resting height of index 0 is -kY, so the basket has to appear within one unit above
    // that.
    EXPECT_GT(dropping.y, -kY);
    EXPECT_LT(dropping.y, -kY + 1.0f);
    Seconds(0.46f);
    // 0.77 seconds after the first frame nothing has landed; at 0.80 all three have, with one
    // request each.
    EXPECT_EQ(Count<CheckForSimilarBasketsRequest>(), 0);
    Seconds(0.03f);
    EXPECT_EQ(Count<CheckForSimilarBasketsRequest>(), 3);
    for (int stack = 0; stack < 3; ++stack) {
        ExpectNear(TransformOf(baskets[stack]).Position(), {xs[stack], -kY, -kZ});
    }
}

struct PositionCase {
    int StacksCount;
    std::vector<float> Xs;  // in units of the distance between stacks
};

class SpawnBasketPositionTest : public SpawnBasketSystemTest,
                                public ::testing::WithParamInterface<PositionCase> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam can already be used
    // in the constructor.
    SpawnBasketPositionTest() : SpawnBasketSystemTest({.StacksCount = GetParam().StacksCount}) {}
};

TEST_P(SpawnBasketPositionTest, StacksAreCentredOnZeroAndBasketsRiseAndRecedeByIndex) {
    const int stacks = GetParam().StacksCount;
    for (int stack = 0; stack < stacks; ++stack) {
        RequestBasket(stack);
        RequestBasket(stack);
        RequestBasket(stack);
    }
    Seconds(1.0f);
    for (int stack = 0; stack < stacks; ++stack) {
        for (int index = 0; index < 3; ++index) {
            // Index 1 is the origin of height and depth: indices 0, 1 and 2 give -1, 0 and 1, so
            // the first basket of a stack lies below zero and the third above it.
            const auto below = static_cast<float>(index - 1);
            ExpectNear(TransformOf(Field.GetBasket(stack, index)).Position(),
                       {GetParam().Xs[stack] * kD, kY * below, kZ * below});
        }
    }
}

// The expected place is the stack index minus half of the count less one. With four stacks, stack
// 0 is at 0 - 1.5 = -1.5 and stack 3 at 1.5; an even count leaves no stack at zero.
INSTANTIATE_TEST_SUITE_P(Counts, SpawnBasketPositionTest,
                         ::testing::Values(PositionCase{1, {0.0f}}, PositionCase{2, {-0.5f, 0.5f}},
                                           PositionCase{3, {-1.0f, 0.0f, 1.0f}},
                                           PositionCase{4, {-1.5f, -0.5f, 0.5f, 1.5f}}));

TEST_F(SpawnBasketSystemTest, AStackHoldsFourAndAFifthRequestClosesIt) {
    Stack(0, 3);
    // The fourth basket gets index 3 and fills the stack, but filling alone does not close it.
    RequestBasket(0, 8);
    Frames(1);
    ASSERT_EQ(Field.GetLatestIndexInStack(0), 3);
    EXPECT_EQ(NumberOf(Field.GetBasket(0, 3)), 8);
    EXPECT_EQ(ReferencesOf(Field.GetBasket(0, 3)).NumberLabel->Text(), "8");
    EXPECT_EQ(Count<CloseStackBasketTag>(), 0);

    const int baskets = Count<BasketTag>();
    // This request is used up without a basket, and its 16 is dropped. The tag goes to the basket
    // that was already on top.
    RequestBasket(0, 16);
    Frames(1);
    EXPECT_EQ(Count<SpawnBasketRequest>(), 0);
    EXPECT_EQ(Count<BasketTag>(), baskets);
    EXPECT_EQ(Field.GetLatestIndexInStack(0), 3);
    EXPECT_EQ(All<CloseStackBasketTag>(), std::vector<engine::Entity>{Field.GetBasket(0, 3)});
}

TEST_F(SpawnBasketSystemTest, OnlyTheNewTopCanTakeAGoal) {
    Stack(0, 1);
    const engine::Entity previous = Field.GetBasket(0, 0);
    RequestBasket(0, 4);
    Frames(1);
    const engine::Entity top = Field.GetBasket(0, 1);
    // The covered basket's ring is lifted by 20 and its goal zone switched off, so a ball can
    // score only in the top one.
    EXPECT_FLOAT_EQ(ReferencesOf(previous).Ring->LocalPosition().y, 20.0f);
    EXPECT_FALSE(ReferencesOf(previous).GoalZone->IsEnabled());
    EXPECT_FLOAT_EQ(ReferencesOf(top).Ring->LocalPosition().y, 0.0f);
    EXPECT_TRUE(ReferencesOf(top).GoalZone->IsEnabled());
}

TEST_F(SpawnBasketSystemTest, APooledBasketComesBackWithItsRingDownGoalZoneOnAndNetShown) {
    Stack(0, 1);
    const engine::Entity old = Field.GetBasket(0, 0);
    // Puts the basket by hand into the state a used one may have: ring up, goal zone off and net
    // hidden.
    ReferencesOf(old).Ring->SetLocalPosition({0.0f, 20.0f, 0.0f});
    ReferencesOf(old).GoalZone->SetEnabled(false);
    NetOf(old).Object().SetActive(false);
    MonoEntity& object = *TransformOf(old).Object().GetComponent<MonoEntity>();
    // Taken off the field before its object goes back to the pool, so that the field does not keep
    // a basket whose object is in use elsewhere.
    Field.RemoveBasketFromStack(old, 0);
    Pools.BasketPool.Release(object);

    RequestBasket(1, 2);
    Frames(1);
    const engine::Entity basket = Field.GetBasket(1, 0);
    // The same object must return, otherwise the checks below would look at a fresh basket and
    // prove nothing about the reset.
    ASSERT_EQ(&TransformOf(basket), &object.GetTransform());
    EXPECT_FLOAT_EQ(ReferencesOf(basket).Ring->LocalPosition().y, 0.0f);
    EXPECT_TRUE(ReferencesOf(basket).GoalZone->IsEnabled());
    EXPECT_TRUE(NetOf(basket).Object().ActiveSelf());
}

TEST_F(SpawnBasketSystemTest, TheNumberColourFollowsTheDarkModeAtSpawnTime) {
    RequestBasket(0, 2);
    Frames(1);
    // Switched between two spawns: the first label keeps its light colour, so a change of mode
    // does not recolour baskets that are already there.
    Settings().SetIsFlashlightOn(true);
    RequestBasket(1, 2);
    Frames(1);
    EXPECT_EQ(ReferencesOf(Field.GetBasket(0, 0)).NumberLabel->Color,
              BasketNumberColor(kLightAccent));
    EXPECT_EQ(ReferencesOf(Field.GetBasket(1, 0)).NumberLabel->Color,
              BasketNumberColor(kDarkAccent));
}

TEST_F(SpawnBasketSystemTest, TheStoredShieldAndRingThemesDressTheBasket) {
    // Only the shield is stored, so the cart staying at theme 0 shows that the two slots are
    // looked up separately.
    StoreThemeIndex(Settings(), ThemeSlot::BasketShield, 1);
    RequestBasket(0);
    Frames(1);
    const auto& meshes = Field.GetBasket(0, 0).Get<BasketMeshesLink>();
    EXPECT_EQ(meshes.ShieldMesh->Name(), "Shield1");
    EXPECT_EQ(meshes.CartMesh->Name(), "Cart0");
}

TEST_F(SpawnBasketSystemTest, RequestsOfOneFrameAreHandledInCreationOrder) {
    RequestBasket(0, 8);
    RequestBasket(0, 4);
    RequestBasket(0, 2);
    Frames(1);
    // The list runs from the bottom up, so the first request must end up lowest.
    EXPECT_EQ(Field.GetBasketsInStacks()[0], (std::vector<int>{8, 4, 2}));
}

TEST_F(SpawnBasketSystemTest, ALandingAfterTheGameEndedAsksForNothing) {
    RequestBasket(0);
    Frames(1);
    InGameWorld.Destroy();
    const engine::LogCapture log;
    // Runs past the 0.8 seconds at which the basket would land. The landing then finds its world
    // gone and must end without a log entry.
    Seconds(1.0f);
    EXPECT_EQ(log.Text(), "");
}

class CheckCloseStackBasketsCountSystemTest : public SpawnBasketSystemTest {
protected:
    CheckCloseStackBasketsCountSystemTest()
        : SpawnBasketSystemTest({.StacksCount = 3, .MaxBasketCountInStack = 1}) {}

    void Close(int stackIndex) {
        // The first request fills the stack and the second finds it full, which closes it.
        RequestBasket(stackIndex);
        Frames(1);
        RequestBasket(stackIndex);
        Frames(1);
    }
};

TEST_F(CheckCloseStackBasketsCountSystemTest, TheGameIsFinishedOnceWhenEveryStackIsClosed) {
    Close(0);
    Close(1);
    // Several frames with two of three stacks closed, to show that time alone does not finish the
    // game.
    Frames(5);
    EXPECT_EQ(Count<FinishGameRequest>(), 0);

    Close(2);
    const auto requests = All<FinishGameRequest>();
    // One request although three closing baskets exist; the test reads it by index next, hence
    // ASSERT.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Get<FinishGameRequest>().FinishGameVariant,
              FinishGameVariant::GameFieldFilled);

    // As the finish does: the request goes while the closed baskets stay for a while.
    requests[0].Destroy();
    // The stacks are still closed in each of these frames, so a system that looked only at the
    // present state would ask again. It has to remember that it already asked.
    Frames(60);
    EXPECT_EQ(Count<CloseStackBasketTag>(), 3);
    EXPECT_EQ(Count<FinishGameRequest>(), 0);
}

}  // namespace
}  // namespace game
