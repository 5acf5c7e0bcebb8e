#include <gtest/gtest.h>

#include <string>

#include "engine/platform/file_faults.h"
#include "engine/ui/label.h"
#include "game/ui/in_game.h"
#include "game/ui/progress_bar.h"
#include "tests/game/play_fixture.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

class SaveLoadTest : public PlayFixture {
protected:
    ~SaveLoadTest() override { engine::FileFaults::Disarm(); }
    int NextBallNumber() { return NumberOf(Game().GetFilter<NextBallTag>().First()); }
};

TEST_F(SaveLoadTest, AResumedGameHasItsStacksScoreProgressAndBalls) {
    SaveGame({{16, 8}, {4}, {2, 32, 4}}, 8, 4, 120, 3);
    StartGame();
    EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{{16, 8}, {4}, {2, 32, 4}}));
    EXPECT_EQ(Score(), 120);
    EXPECT_EQ(Canvas().InGame->Score->Text(), "120");
    EXPECT_EQ(Canvas().InGame->ProgressBar->GetProgress(), 3);
    EXPECT_EQ(NumberOf(ReadyBall()), 8);
    EXPECT_EQ(NextBallNumber(), 4);
    EXPECT_EQ(Game()
                  .GetFilter<HighNumberInGameComponent>()
                  .First()
                  .Get<HighNumberInGameComponent>()
                  .Number,
              32)
        << "the highest saved number is the game's highest";
    EXPECT_TRUE(Game().GetFilter<ScoreMultiplierComponent>().IsEmpty());
}

// The bar only shows the progress: the save takes the game's own count of it.
TEST_F(SaveLoadTest, TheSaveTakesTheProgressFromTheGameNotFromTheBar) {
    SaveGame({{8}, {2}, {2}}, 2, 2, 0, 3);
    StartGame();
    ProgressComponent& progress =
        Game().GetFilter<HighNumberInGameComponent>().First().Get<ProgressComponent>();
    ASSERT_EQ(progress.Filled, 3) << "the restored game counts the saved points";
    progress.Filled = 1;
    engine::WorldExtensions::NewEntityWith<SaveGameRequest>(Game());
    Frames(1);
    EXPECT_EQ(Canvas().InGame->ProgressBar->GetProgress(), 3);
    EXPECT_EQ(Saves.GetSaveData().Progress, 1);
}

// What a saved file may hold that no game can start from is read as the nearest sound game.
TEST_F(SaveLoadTest, ASavedGameThatCannotBePlayedAsItIsIsRepaired) {
    const engine::ErrorLines errors;
    SaveGame({{}, {8}, {4}, {2}}, 0, 1, 10, 0);
    StartGame();
    EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{{0}, {8}, {4}}))
        << "an empty stack gets an empty basket, a fourth stack is dropped";
    EXPECT_EQ(NumberOf(ReadyBall()), 2);
    EXPECT_GE(NextBallNumber(), 2) << "a next ball below 2 is drawn afresh";
    engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
    Seconds(1.0f);
    SaveGame({{4}}, 2, 2);
    StartGame();
    EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{{4}, {0}, {0}})) << "missing stacks too";
    EXPECT_EQ(errors.Lines(), "");
}

// Saved while a basket flies into the one below: the pair is saved and merges again later.
TEST_F(SaveLoadTest, ASaveDuringAMergeKeepsTheFlyingBasket) {
    SaveGame({{8, 4}, {2}, {2}}, 2, 2);
    StartGame();
    ScoringBall(4, 0);
    Frames(1);
    ASSERT_EQ(Stacks()[0], std::vector<int>{8}) << "the 8 is in flight";
    EXPECT_EQ(Saves.GetSaveData().BasketsInStacks[0], (std::vector<int>{8, 8}));
    engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
    Seconds(1.5f);
    StartGame();
    Seconds(1.5f);
    EXPECT_EQ(Stacks()[0], std::vector<int>{16});
}

// A goal of the ball before lands while the next ball still moves into the throwing spot: the
// save keeps that ball as the one to throw, not a fresh 2.
TEST_F(SaveLoadTest, ASaveWhileTheNextBallMovesUpKeepsIt) {
    SaveGame({{2}, {4}, {8}}, 4, 16);
    StartGame();
    Drag(DragInto(1));
    Frames(2);
    ASSERT_TRUE(ReadyBall().IsNull()) << "the 16 is on its way";
    ASSERT_EQ(Count<NextBallTag>(), 2);
    engine::WorldExtensions::NewEntityWith<SaveGameRequest>(Game());
    Frames(1);
    const SaveData saved = Saves.GetSaveData();
    EXPECT_EQ(saved.BallNumber, 16);
    EXPECT_EQ(std::to_string(saved.NextBallNumber), Canvas().InGame->NextBallNumber->Text())
        << "the new next ball";
}

// Saves that start failing in the middle of a game lose nothing of it: a pause and a resume
// rebuild the game of the last goal from what the game holds, not from the file it could not
// replace, and the first save once the disk is back brings the file up to date.
TEST_F(SaveLoadTest, AGameWhoseSavesFailMidRunResumesFromWhatItHolds) {
    for (const engine::FileFault fault :
         {engine::FileFault::FailedWrite, engine::FileFault::ShortWrite,
          engine::FileFault::FailedSync, engine::FileFault::FailedRename,
          engine::FileFault::VanishedFolder}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SaveGame({{4}, {2}, {8}}, 2, 2, 10);
        StartGame();
        engine::FileFaults::Arm(fault, "GameSave.txt", 1000);
        ScoringBall(4, 0);
        Seconds(1.5f);
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.0f);
        EXPECT_EQ(Saves.GetSaveData().Score, 10) << "the file is the one before the goal";
        StartGame();
        EXPECT_EQ(Score(), 22);
        EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{{8}, {2}, {8}}));

        engine::FileFaults::Disarm();
        ScoringBall(2, 1);
        Seconds(1.5f);
        EXPECT_EQ(Saves.GetSaveData().Score, Score());
        EXPECT_EQ(Saves.GetSaveData().BasketsInStacks, Stacks());
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.0f);
    }
}

}  // namespace
}  // namespace game
