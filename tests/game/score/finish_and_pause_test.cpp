#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/input_frame.h"
#include "engine/render/camera.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/label.h"
#include "game/links/mono_entities_pool.h"
#include "game/links/required_part.h"
#include "game/ui/finish.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"
#include "game/ui/trajectory_base.h"
#include "tests/game/play_fixture.h"
#include "tests/support/error_lines.h"

namespace game {
namespace {

// Run as with --debug: the keys 6 and 7 end a game.
class FinishAndPauseTest : public PlayFixture {
protected:
    FinishAndPauseTest() { Runtime.EnableDebugKeys(); }

    int Finishes() {
        std::ifstream file(_analyticsFile());
        int count = 0;
        for (std::string line; std::getline(file, line);) {
            count += nlohmann::json::parse(line).at("event") == "level_finish" ? 1 : 0;
        }
        return count;
    }
    std::filesystem::path _analyticsFile() {
        return Saves.PathToSaveFolder().parent_path() / engine::Analytics::kFileName;
    }
    Finish& TheFinish() { return *Canvas().Finish; }
    float FieldOfView() { return engine::Camera::Main(Scene())->FieldOfView; }
    bool PreviewShown() { return SceneContext->trajectory->Object().ActiveSelf(); }
    // The ball in hand is let go in the frame in which the key ends the game.
    void ReleaseAndPress(engine::Key key) {
        engine::InputFrame frame;
        frame.PointerUp = true;
        frame.PointerPosition = Runtime.Ui().CanvasToScreen(kDragStart);
        frame.KeysPressed = {key};
        Runtime.GetInput().ApplyFrame(frame);
        Frames(1);
        Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    }
    // From the menu into a game whose baskets are still in the air.
    void StartGameAndLandNothing() {
        Frames(1);
        engine::WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
        Seconds(0.3f);
    }
};

// Built on PlayFixture directly, because the other fixture's constructor would already have
// enabled the debug keys.
class FinishKeysTest : public PlayFixture {};

// A player's keyboard never ends a game; a --debug run's keys 6 and 7 do.
TEST_F(FinishKeysTest, EndAGameOnlyUnderDebug) {
    StartGame();
    PressKey(engine::Key::Digit6);
    PressKey(engine::Key::Digit7);
    Frames(2);
    EXPECT_EQ(Tally.GamesFinished, 0);
    EXPECT_TRUE(Canvas().InGame->OnOffToggle->IsOn());
    EXPECT_FALSE(Canvas().Finish->WithADOnOffToggle->IsOn());
    EXPECT_FALSE(Canvas().Finish->WithoutADOnOffToggle->IsOn());

    // The same key in the same running game now ends it, which shows that the silence above came
    // from the switch and not from a key that never arrived.
    Runtime.EnableDebugKeys();
    PressKey(engine::Key::Digit6);
    EXPECT_TRUE(Canvas().Finish->WithADOnOffToggle->IsOn());
}

TEST_F(FinishAndPauseTest, AFullFieldEndsTheGameOnceAndForgetsItsSave) {
    Settings().SetHighScore(10);
    SaveGame({{2}, {2}, {2}}, 2, 2, 25);
    StartGame();
    // In hand when the game ends: the aiming look must go too.
    Pointer(true, true, false, kDragStart);
    PressKey(engine::Key::Digit7);
    PressKey(engine::Key::Digit7);
    EXPECT_TRUE(TheFinish().WithoutADOnOffToggle->IsOn());
    EXPECT_FALSE(Canvas().InGame->OnOffToggle->IsOn());
    EXPECT_EQ(TheFinish().WithoutADScoreLabel->Text(), "25");
    EXPECT_EQ(Settings().HighScore(), 25);
    EXPECT_EQ(Canvas().HighScoreLabel->Text(), "25");
    EXPECT_FALSE(Saves.HasSavedGame());
    EXPECT_EQ(Count<BallTag>(), 0);
    EXPECT_EQ(Tally.GamesFinished, 1);
    EXPECT_EQ(Finishes(), 1);
    // Anything still asking for a save after the finish must not bring the game back.
    engine::WorldExtensions::NewEntityWith<SaveGameRequest>(Game());
    engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
    Seconds(1.2f);
    EXPECT_FALSE(Saves.HasSavedGame());
    EXPECT_EQ(Finishes(), 1);
    EXPECT_NEAR(FieldOfView(), 70.0f, 0.01f);
    EXPECT_FALSE(SceneContext->trajectory->Object().ActiveSelf());
    EXPECT_EQ(Count<BasketTag>(), 0) << "the baskets dropped back into their pool";
}

// The points of a goal in the finish's own frame are in the final score, whichever way the
// game ends.
TEST_F(FinishAndPauseTest, TheFinalScoreHoldsTheGoalOfTheFinishFrame) {
    const struct {
        const char* name;
        engine::Key key;
        engine::Ref<engine::Label> Finish::*label;
    } cases[] = {
        {"a full field", engine::Key::Digit7, &Finish::WithoutADScoreLabel},
        {"the last miss", engine::Key::Digit6, &Finish::WithADScoreLabel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetHighScore(0);
        SaveGame({{0}, {2}, {2}}, 2, 2, 10);
        StartGame();
        ScoringBall(4, 0);
        PressKey(c.key);
        Frames(2);
        const int finalScore = 10 + 4 * 3;
        EXPECT_EQ((TheFinish().*c.label)->Text(), std::to_string(finalScore));
        EXPECT_EQ(Settings().HighScore(), finalScore);
        engine::WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
        Seconds(0.5f);
    }
}

// What is still under way when a game ends lands nowhere: a merge in flight, a pair of baskets
// still falling into place and the check their landing asks for change neither the field, the
// score nor the saved game.
TEST_F(FinishAndPauseTest, NothingOfThePlayGoesOnAfterAFinish) {
    const struct {
        const char* name;
        std::vector<std::vector<int>> stacks;
        bool landed;  // the baskets are in place before the goal
        int ball;     // scored into stack 0; 0 for none
    } cases[] = {
        {"a merge in flight", {{8, 4}, {2}, {2}}, true, 4},
        {"a pair yet to merge", {{4, 4}, {2}, {2}}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ErrorLines errors;
        SaveGame(c.stacks, 2, 2, 30);
        if (c.landed) {
            StartGame();
        } else {
            StartGameAndLandNothing();
        }
        if (c.ball > 0) {
            // The finish comes late in the merge's flight, while the basket below still drops.
            ScoringBall(c.ball, 0, true);
            Seconds(0.7f);
        }
        PressKey(engine::Key::Digit7);
        const int score = Score();
        const int merges = Tally.Merges;
        const int baskets = Count<BasketTag>();
        engine::WorldExtensions::NewEntityWith<CheckForSimilarBasketsRequest>(Game());
        Frames(1);
        EXPECT_EQ(Count<BasketTag>(), baskets) << "no basket merged away";
        Seconds(1.5f);
        EXPECT_EQ(Score(), score);
        EXPECT_EQ(Tally.Merges, merges);
        EXPECT_FALSE(Saves.HasSavedGame());
        EXPECT_EQ(errors.Lines(), "");
        engine::WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
        Seconds(0.5f);
    }
}

// A ball thrown in the frame the game ends asks for the next one: none comes.
TEST_F(FinishAndPauseTest, ABallThrownAsTheGameEndsBringsNoNextBall) {
    const engine::ErrorLines errors;
    StartGame();
    Pointer(true, true, false, kDragStart);
    ReleaseAndPress(engine::Key::Digit7);
    Seconds(1.0f);
    EXPECT_EQ(Tally.Throws, 1);
    EXPECT_EQ(Count<BallTag>(), 0);
    EXPECT_EQ(errors.Lines(), "");
}

TEST_F(FinishAndPauseTest, TheContinueOfferRunsOutAfterFiveSeconds) {
    StartGame();
    PressKey(engine::Key::Digit6);
    EXPECT_TRUE(TheFinish().WithADOnOffToggle->IsOn());
    EXPECT_TRUE(Saves.HasSavedGame());
    Seconds(2.5f);
    EXPECT_NEAR(TheFinish().Progress->FillAmount, -0.5f, 0.02f);
    Seconds(2.6f);
    EXPECT_FALSE(TheFinish().WithADOnOffToggle->IsOn());
    EXPECT_EQ(TheFinish().Progress->FillAmount, -1.0f);
    EXPECT_EQ(Settings().MissThrows(), 3);
    EXPECT_FALSE(Saves.HasSavedGame());
    EXPECT_EQ(Tally.GamesFinished, 1);
    Frames(2);
    EXPECT_TRUE(Canvas().Menu->OnOffToggle->IsOn());
    EXPECT_EQ(Startup->InGameWorld(), nullptr);
}

// Continuing after the advert resumes the saved field in a new game that already has its ten
// throws; a stop with no countdown running does nothing.
TEST_F(FinishAndPauseTest, ContinuingResumesTheGameWithTenThrows) {
    SaveGame({{8, 4}, {2}, {16}}, 2, 2, 40);
    StartGame();
    Settings().SetMissThrows(0);
    PressKey(engine::Key::Digit6);
    engine::World* finished = Startup->InGameWorld();
    engine::WorldExtensions::NewEntityWith(AppWorld(), StopFinishTimerRequest{true});
    Frames(3);
    ASSERT_NE(Startup->InGameWorld(), finished);
    EXPECT_EQ(
        Game().GetFilter<MissThrowsComponent>().First().Get<MissThrowsComponent>().LeftMissThrows,
        10);
    EXPECT_TRUE(Canvas().InGame->ShowADAnimationToggle->IsOn());
    Seconds(1.5f);
    EXPECT_EQ(Stacks(), (std::vector<std::vector<int>>{{8, 4}, {2}, {16}}));
    EXPECT_EQ(Score(), 40);
    Seconds(2.0f);
    EXPECT_FALSE(Canvas().InGame->ShowADAnimationToggle->IsOn());
    EXPECT_EQ(Settings().MissThrows(), 10);

    engine::WorldExtensions::NewEntityWith(AppWorld(), StopFinishTimerRequest{false});
    Frames(2);
    EXPECT_TRUE(Saves.HasSavedGame()) << "no countdown ran: nothing was given up";
    EXPECT_EQ(Tally.GamesFinished, 0);
}

TEST_F(FinishAndPauseTest, APauseKeepsTheReadyBallForTheMenuAndParksTheRest) {
    StartGame();
    const engine::Entity ready = ReadyBall();
    // The scene objects are taken before the pause, because the later checks follow them and not
    // the entities of a game that is going away.
    MonoEntity& readyObject = BoundMonoEntity(ready);
    const engine::Entity next = Game().GetFilter<NextBallTag>().First();
    engine::Transform& nextObject = TransformOf(next);
    // A basket dropping in when the pause comes: its drop must not bring it back later.
    engine::WorldExtensions::NewEntityWith(Game(), SpawnBasketRequest{0, 4});
    // Enough for the basket to exist, but not for its drop to finish.
    Frames(2);
    engine::Transform& dropping = TransformOf(Field().GetLatestBasket(0));
    engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
    Frames(1);
    EXPECT_EQ(Startup->BetweenWorldsTransferor().Ball.Get(), &readyObject);
    EXPECT_EQ(AppWorld().GetFilter<ShowMenuRequest>().Count(), 1u) << "one menu request per pause";
    Seconds(1.5f);
    EXPECT_TRUE(Canvas().Menu->OnOffToggle->IsOn());
    EXPECT_EQ(nextObject.Position(), MonoEntitiesPool::kParkPosition);
    EXPECT_EQ(dropping.Position(), MonoEntitiesPool::kParkPosition);
    // A drop still running would move the parked basket within this extra second.
    Seconds(1.0f);
    EXPECT_EQ(dropping.Position(), MonoEntitiesPool::kParkPosition);
}

// Paused with the ball in hand: the preview goes and the view widens back for the menu.
TEST_F(FinishAndPauseTest, APauseWhileAimingPutsTheAimAway) {
    StartGame();
    Pointer(true, true, false, kDragStart);
    Pointer(false, true, false, kDragStart - engine::Vector2(0.0f, 200.0f));
    Seconds(0.5f);
    ASSERT_TRUE(PreviewShown());
    engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
    Seconds(1.2f);
    EXPECT_FALSE(PreviewShown());
    EXPECT_NEAR(FieldOfView(), 70.0f, 0.01f);
    Runtime.GetInput().ApplyFrame(engine::InputFrame{});
}

// Escape, as a phone's back button, pauses a game: the field clears, the menu comes, and the
// saved game stays as the last goal left it. At the menu it does nothing.
TEST_F(FinishKeysTest, EscapePausesAGame) {
    SaveGame({{8, 4}, {2}, {16}}, 2, 4, 40);
    StartGame();
    const SaveData saved = Saves.GetSaveData();
    MonoEntity& ready = BoundMonoEntity(ReadyBall());
    PressKey(engine::Key::Escape);
    EXPECT_EQ(Startup->BetweenWorldsTransferor().Ball.Get(), &ready);
    Seconds(1.5f);
    EXPECT_TRUE(Canvas().Menu->OnOffToggle->IsOn());
    EXPECT_EQ(Startup->InGameWorld(), nullptr);
    EXPECT_EQ(Saves.GetSaveData(), saved);
    PressKey(engine::Key::Escape);
    Seconds(0.5f);
    EXPECT_TRUE(Canvas().Menu->OnOffToggle->IsOn());
    EXPECT_EQ(Tally.GamesFinished, 0);
}

TEST_F(FinishAndPauseTest, APauseWithNoBallReadyLeavesTheMenuToTakeAFreshOne) {
    StartGame();
    Drag(engine::Vector3(0.0f, 300.0f, 0.0f));
    ASSERT_TRUE(ReadyBall().IsNull()) << "the next ball is still on its way";
    engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
    Frames(1);
    // Just after the pause nothing has been handed over. The menu fetches its own ball later, and
    // that ball must have left the parking spot.
    EXPECT_EQ(Startup->BetweenWorldsTransferor().Ball.Get(), nullptr);
    Seconds(1.5f);
    MonoEntity* menuBall = Startup->BetweenWorldsTransferor().Ball.Get();
    ASSERT_NE(menuBall, nullptr);
    EXPECT_NE(menuBall->GetTransform().Position(), MonoEntitiesPool::kParkPosition);
}

// A pause and a finish met in one frame: one of them ends the game, never both, and nothing
// is lost either way. A finish already asked for (the last miss, or one waiting for the
// points of the last goal) wins; a finish asked for after the pause went through comes too
// late.
enum class Meanwhile { FinishKey, LastMiss, FinishWaitingForPoints };

struct PauseMeetsFinishCase {
    const char* Name;
    Meanwhile What;  // made in the frame that the pause button is released in
    bool FinishWins;
};

class PauseMeetsFinishTest : public FinishAndPauseTest,
                             public ::testing::WithParamInterface<PauseMeetsFinishCase> {
protected:
    engine::InputFrame OnPause(bool down) {
        const engine::UiLayout layout = engine::LayoutOf(Canvas().InGame->Pause->Object());
        const engine::Vector4 centre =
            layout.Matrix * engine::Vector4(layout.Rect.Center(), 0.0f, 1.0f);
        engine::InputFrame frame;
        frame.PointerDown = frame.PointerHeld = down;
        frame.PointerUp = !down;
        frame.PointerPosition = Runtime.Ui().CanvasToScreen(engine::Vector2(centre));
        return frame;
    }
    // The ball thrown last, still in the air.
    engine::Entity FlyingBall() {
        for (engine::Entity ball : Game().GetFilter<BallTag>()) {
            if (!ball.Has<ReadyForThrowingBallTag>() && !ball.Has<NextBallTag>()) {
                return ball;
            }
        }
        return {};
    }
    void Make(Meanwhile what, engine::InputFrame& release, engine::Entity flying) {
        switch (what) {
            case Meanwhile::FinishKey:
                release.KeysPressed = {engine::Key::Digit6};
                break;
            case Meanwhile::LastMiss: {
                const engine::Entity zone = SceneContext->Constraint->Entity();
                zone.Replace(OnTriggerEnterEntityEvent{zone, flying});
                break;
            }
            case Meanwhile::FinishWaitingForPoints:
                engine::WorldExtensions::NewEntityWith(Game(), AddScoreRequest{4, 0});
                engine::WorldExtensions::NewEntityWith(
                    Game(), FinishGameRequest{FinishGameVariant::MissThrowsEnded});
                break;
        }
    }
};

TEST_P(PauseMeetsFinishTest, OneOfThemWinsAndNothingIsLost) {
    const std::vector<std::vector<int>> field{{8, 4}, {2}, {16}};
    SaveGame(field, 2, 4, 40);
    Settings().SetMissThrows(1);
    StartGame();
    Drag(engine::Vector3(0.0f));
    const engine::Entity flying = FlyingBall();
    ASSERT_FALSE(flying.IsNull());
    const SaveData saved = Saves.GetSaveData();

    Runtime.GetInput().ApplyFrame(OnPause(true));
    Frames(1);
    engine::InputFrame release = OnPause(false);
    Make(GetParam().What, release, flying);
    Runtime.GetInput().ApplyFrame(release);
    Frames(1);
    Runtime.GetInput().ApplyFrame(engine::InputFrame{});
    Seconds(1.0f);

    const bool offered = TheFinish().WithADOnOffToggle->IsOn();
    const bool atMenu = Canvas().Menu->OnOffToggle->IsOn();
    EXPECT_NE(offered, atMenu) << "the finish offer and the menu both, or neither";
    EXPECT_EQ(offered, GetParam().FinishWins);
    if (GetParam().FinishWins) {
        ASSERT_NE(Startup->InGameWorld(), nullptr);
        EXPECT_EQ(Saves.GetSaveData().BasketsInStacks, field) << "the finish saves the field";
        engine::WorldExtensions::NewEntityWith(AppWorld(), StopFinishTimerRequest{true});
        Seconds(4.0f);
        EXPECT_EQ(Stacks(), field) << "continuing resumes the field";
        EXPECT_EQ(Settings().MissThrows(), 10);
        EXPECT_TRUE(Canvas().InGame->OnOffToggle->IsOn());
    } else {
        Seconds(5.0f);
        EXPECT_EQ(Startup->InGameWorld(), nullptr);
        EXPECT_FALSE(TheFinish().WithADOnOffToggle->IsOn());
        EXPECT_TRUE(Canvas().Menu->OnOffToggle->IsOn());
        ASSERT_TRUE(Saves.HasSavedGame());
        EXPECT_EQ(Saves.GetSaveData(), saved);
        EXPECT_EQ(Settings().MissThrows(), 1);
        EXPECT_EQ(Tally.GamesFinished, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PauseMeetsFinishTest,
    ::testing::Values(PauseMeetsFinishCase{"FinishKeyAfterThePause", Meanwhile::FinishKey, false},
                      PauseMeetsFinishCase{"LastMissBeforeThePause", Meanwhile::LastMiss, true},
                      PauseMeetsFinishCase{"FinishWaitingForTheLastPoints",
                                           Meanwhile::FinishWaitingForPoints, true}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace game
