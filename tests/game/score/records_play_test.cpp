// Games played through the real systems as the records count them: a game is recorded once,
// when it ends for good (a full field, or a continue offer given up or run out), with its goals,
// its longest merge chain, its final score and the highest number of its field. A paused game is
// not over, and neither is one continued after the advert: both go on counting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/history_provider.h"
#include "game/ui/finish.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"
#include "game/ui/records_screen.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

// Run as with --debug: the keys 6 and 7 end a game. Every reward is reached, so no reward window
// comes up over the buttons.
class RecordsPlayTest : public PlayFixture {
protected:
    RecordsPlayTest() {
        Runtime.EnableDebugKeys();
        Settings().SetBattlePassNumber(11);
    }

    const PlayHistory& History() { return Startup->GetHistoryProvider().History(); }
    // What the next start reads.
    PlayHistory OnDisk() { return HistoryProvider(DataFolder()).History(); }

    void Goal(int number, int stack) {
        ScoringBall(number, stack);
        Seconds(1.2f);
    }
    void EndOnAFullField() {
        PressKey(engine::Key::Digit7);
        Seconds(0.6f);
        TapOn(*Canvas().Finish->WithoutADContinueButton);
        Seconds(0.6f);
    }
};

TEST_F(RecordsPlayTest, AFullFieldRecordsTheGameOnceAndTheRecordsScreenShowsIt) {
    StartGame();
    Goal(4, 0);
    Goal(8, 1);
    Goal(8, 1);
    const int score = Score();
    PressKey(engine::Key::Digit7);
    PressKey(engine::Key::Digit7);
    Seconds(0.6f);
    TapOn(*Canvas().Finish->WithoutADContinueButton);
    Seconds(0.6f);

    const PlayHistory expected{1, 3, score, 16, 0, {{score, 3, 16, 0}}, {}};
    EXPECT_EQ(History(), expected);
    EXPECT_EQ(OnDisk(), expected);
    TapOn(*Canvas().Menu->LeaderboardsButton);
    Seconds(0.6f);
    const RecordsScreen& records = *Canvas().Records;
    EXPECT_EQ(records.GamesPlayedLabel->Text(), "1");
    EXPECT_EQ(records.TotalGoalsLabel->Text(), "3");
    EXPECT_EQ(records.HighestNumberLabel->Text(), "16");
    EXPECT_EQ(records.BestScoreLabel->Text(), std::to_string(score));
    EXPECT_TRUE(records.Chart->BestBar->Object().ActiveInHierarchy());
}

// A pause leaves for the menu with the game saved: it is not over, and when it is resumed its
// goals go on from where they were, even after the program starts again.
TEST_F(RecordsPlayTest, APausedGameIsNotOverAndGoesOnCountingWhenResumed) {
    StartGame();
    Goal(4, 0);
    TapOn(*Canvas().InGame->Pause);
    Seconds(1.0f);
    ASSERT_TRUE(Canvas().Menu->OnOffToggle->IsOn());
    EXPECT_EQ(OnDisk().GamesPlayed, 0);
    EXPECT_EQ(OnDisk().Current.Goals, 1);

    StartGame();
    Goal(2, 1);
    EndOnAFullField();
    EXPECT_EQ(History().GamesPlayed, 1);
    EXPECT_EQ(History().TotalGoals, 2);
    EXPECT_EQ(History().LastGames.at(0).Goals, 2);
}

// A new game starts its count anew: the goals of a game given up from the menu (its saved game
// deleted) are in no record.
TEST_F(RecordsPlayTest, AGameAbandonedForAFreshOneIsNotCounted) {
    StartGame();
    Goal(4, 0);
    Goal(4, 1);
    TapOn(*Canvas().InGame->Pause);
    Seconds(1.0f);
    TapOn(*Canvas().Menu->ReloadGameButton);
    StartGame();
    Goal(2, 0);
    EndOnAFullField();
    EXPECT_EQ(History().GamesPlayed, 1);
    EXPECT_EQ(History().TotalGoals, 1);
}

// Out of throws, continued after the advert, then out again: one game, with the goals of both
// parts and the final score, whether the second offer is given up or runs out.
TEST_F(RecordsPlayTest, AContinuedGameIsRecordedOnceWhenItsLastOfferEnds) {
    for (const bool giveUp : {true, false}) {
        SCOPED_TRACE(giveUp ? "no thanks" : "the offer runs out");
        StartGame();
        Goal(4, 0);
        PressKey(engine::Key::Digit6);
        Seconds(0.6f);
        TapOn(*Canvas().Finish->ContinueButton);
        Seconds(3.5f);
        EXPECT_EQ(History().Current.Goals, 1) << "the continue goes on with the same game";
        Goal(8, 1);
        const int score = Score();
        const int played = History().GamesPlayed;
        PressKey(engine::Key::Digit6);
        Seconds(0.6f);
        EXPECT_EQ(History().GamesPlayed, played) << "the offer is still open";
        if (giveUp) {
            TapOn(*Canvas().Finish->NoThanksButton);
        } else {
            Seconds(5.2f);
        }
        Seconds(0.6f);
        ASSERT_EQ(History().GamesPlayed, played + 1);
        EXPECT_EQ(History().LastGames.back(), (GameRecord{score, 2, 8, 0}));
        EXPECT_EQ(OnDisk(), History());
    }
}

// A goal that doubles the top basket of [8, 4, 2] sets off two merges in a row, up to 16.
TEST_F(RecordsPlayTest, TheLongestChainIsTheMostMergesOneGoalSetOff) {
    SaveGame({{8, 4, 2}, {4}, {}});
    StartGame();
    Goal(2, 0);
    Seconds(2.5f);
    ASSERT_EQ(Stacks()[0], (std::vector<int>{16}));
    Goal(16, 0);
    EndOnAFullField();
    ASSERT_EQ(History().LastGames.size(), 1u);
    EXPECT_EQ(History().LastGames[0].LongestChain, 2);
    EXPECT_EQ(History().LastGames[0].HighestNumber, 32);
    EXPECT_EQ(History().LongestChain, 2);
}

}  // namespace
}  // namespace game
