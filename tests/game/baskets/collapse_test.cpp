#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/cloth.h"
#include "game/links/mono_entities_pool.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

class CollapseTest : public PlayFixture {};

TEST_F(CollapseTest, EqualTopBasketsMergeInAChain) {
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

// Paused while a basket flies into the one below: the flying basket goes back to its pool,
// parked, and nothing of the merge lands in a game that is gone.
TEST_F(CollapseTest, AMergeCutShortByAPauseParksTheFlyingBasket) {
    SaveGame({{4, 4}, {2}, {2}}, 2, 2);
    StartGame();
    engine::Transform& flying = TransformOf(Field().GetLatestBasket(0));
    const engine::LogCapture log;
    Frames(5);
    ASSERT_EQ(Stacks()[0], std::vector<int>{4}) << "the merge is in flight";
    engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
    Seconds(1.5f);
    EXPECT_EQ(flying.Position(), MonoEntitiesPool::kParkPosition);
    Seconds(1.0f);
    EXPECT_EQ(flying.Position(), MonoEntitiesPool::kParkPosition) << "no tween moves it again";
    EXPECT_EQ(log.Text().find("error"), std::string::npos) << log.Text();
    EXPECT_EQ(Saves.GetSaveData().BasketsInStacks[0], (std::vector<int>{4, 4}))
        << "the saved game is still the one before the merge";
}

}  // namespace
}  // namespace game
