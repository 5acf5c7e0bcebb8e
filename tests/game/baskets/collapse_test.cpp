#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/cloth.h"
#include "game/links/mono_entities_pool.h"
#include "game/links/required_part.h"
#include "tests/game/play_fixture.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

class CollapseTest : public PlayFixture {};

TEST_F(CollapseTest, EqualTopBasketsMergeInAChain) {
    // The two 4s become 8, which then meets the 8 below and becomes 16. Both results score: 8 + 16
    // = 24.
    SaveGame({{8, 4, 4}, {2}, {2}}, 2, 2);
    StartGame();
    Seconds(2.5f);
    EXPECT_EQ(Stacks()[0], std::vector<int>{16});
    EXPECT_EQ(Score(), 8 + 16);
    EXPECT_EQ(Tally.Merges, 2);
    EXPECT_TRUE(ReferencesOf(Field().GetLatestBasket(0)).GoalZone->IsEnabled());
}

TEST_F(CollapseTest, AFullStackWhoseTopTwoDifferIsClosed) {
    SaveGame({{2, 4, 8, 16}, {2}, {2}}, 2, 2);
    StartGame();
    Seconds(1.5f);
    const engine::Entity top = Field().GetLatestBasket(0);
    EXPECT_TRUE(top.Has<CloseStackBasketTag>());
    EXPECT_FALSE(ReferencesOf(top).GoalZone->IsEnabled());
    EXPECT_FLOAT_EQ(ReferencesOf(top).Ring->LocalPosition().y, 20.0f);
    const engine::Cloth* net =
        engine::EcsExtensionsUtilities::GetOrThrowException<BasketMeshesLink>(top).NetCloth.Get();
    ASSERT_NE(net, nullptr);
    EXPECT_TRUE(net->Object().ActiveInHierarchy()) << "the fourth basket keeps its net";
}

// A stack left without a basket is passed over: the stacks after it are still opened.
TEST_F(CollapseTest, AStackWithoutABasketIsPassedOverByTheCheck) {
    SaveGame({{2}, {4}, {8}}, 2, 2);
    StartGame();
    const engine::Entity only = Field().GetLatestBasket(0);
    Field().RemoveBasketFromStack(only, 0);
    Startup->GetPools().BasketPool.Release(BoundMonoEntity(only));
    engine::Collider& lastZone = *ReferencesOf(Field().GetLatestBasket(2)).GoalZone;
    lastZone.SetEnabled(false);
    const engine::ErrorLines errors;
    engine::WorldExtensions::NewEntityWith<CheckForSimilarBasketsRequest>(Game());
    Frames(1);
    EXPECT_TRUE(lastZone.IsEnabled());
    EXPECT_EQ(errors.Lines(), "");
}

// Paused while a basket flies into the one below: the flying basket goes back to its pool,
// parked, and nothing of the merge lands on the lower basket of a game that is gone.
TEST_F(CollapseTest, AMergeCutShortByAPauseParksTheFlyingBasket) {
    SaveGame({{4, 4}, {2}, {2}}, 2, 2);
    StartGame();
    engine::Transform& flying = TransformOf(Field().GetLatestBasket(0));
    const engine::ErrorLines errors;
    Frames(5);
    ASSERT_EQ(Stacks()[0], std::vector<int>{4}) << "the merge is in flight";
    engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
    Seconds(1.5f);
    EXPECT_EQ(flying.Position(), MonoEntitiesPool::kParkPosition);
    Seconds(1.0f);
    EXPECT_EQ(flying.Position(), MonoEntitiesPool::kParkPosition) << "no tween moves it again";
    EXPECT_EQ(errors.Lines(), "");
    EXPECT_EQ(Saves.GetSaveData().BasketsInStacks[0], (std::vector<int>{4, 4}))
        << "the saved game is still the one before the merge";
}

}  // namespace
}  // namespace game
