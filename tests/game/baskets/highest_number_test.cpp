#include <gtest/gtest.h>

#include <limits>

#include "game/services/settings_provider.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

constexpr int kHighest = kHighestNumber;
constexpr int kLargestScore = std::numeric_limits<int>::max();

class HighestNumberTest : public PlayFixture {};

// Play at the highest numbers and score a saved game may hold: a ball on a basket of the highest
// number stacks instead of doubling, the pair never merges, and the score stops at the largest
// int; under the sanitizers any overflow on the way would end the test.
TEST_F(HighestNumberTest, NothingGoesPastTheHighestNumberOrTheLargestScore) {
    SaveGame({{kHighest}, {kHighest / 2, kHighest / 2}, {2}}, kHighest, kHighest,
             kLargestScore - 5);
    StartGame();
    Seconds(1.5f);
    EXPECT_EQ(Stacks()[1], std::vector<int>{kHighest}) << "two halves still make the highest";
    EXPECT_EQ(Score(), kLargestScore);
    ScoringBall(kHighest, 0);
    Frames(1);
    EXPECT_EQ(Score(), kLargestScore);
    Seconds(3.0f);
    EXPECT_EQ(Stacks()[0], (std::vector<int>{kHighest, kHighest}));
    EXPECT_EQ(Saves.GetSaveData().Score, kLargestScore);
}

// Two empty baskets on a stack never merge: a merge into 0 would ask the reward track for the
// number 0, whose step no int holds.
TEST_F(HighestNumberTest, NoMergeMakesZero) {
    SaveGame({{0}, {2}, {4}});
    StartGame();
    const int step = Settings().BattlePassNumber();
    engine::WorldExtensions::NewEntityWith(Game(), SpawnBasketRequest{0, 0});
    Seconds(3.0f);
    EXPECT_EQ(Stacks()[0], (std::vector<int>{0, 0}));
    EXPECT_EQ(Settings().BattlePassNumber(), step);
}

}  // namespace
}  // namespace game
