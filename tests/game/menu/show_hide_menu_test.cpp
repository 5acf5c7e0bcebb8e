/*
 * Drives the menu's show and hide through request entities placed in the application world, then
 * steps frames and checks the outcome. A request does nothing until a frame runs, so the tests add
 * it, step, and only then look at the toggles, the game world and the ball. The transferor's ball
 * pointer is the state the two sides share: showing the menu reuses the ball found there or takes
 * one from the pool, and hiding it hands that ball to the new game. The ball's entity changes
 * worlds with it, which is how the tests tell who owns it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/render/particle_system.h"
#include "game/records/link_records.h"
#include "game/ui/battle_pass.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using engine::WorldExtensions;

class ShowHideMenuTest : public MenuFixture {
protected:
    // Starts the application and lets the first menu's fly-in settle.
    void StartAtMenu() {
        // Start only adds the entry behaviour. The first frame brings up the menu, and 1.2 seconds
        // (72 frames at 60 a second) outlasts the ball's rise, which other tests find finished
        // after one second.
        Start();
        Frames(1);
        Seconds(1.2f);
    }

    // Starts a game from the menu, as the start button does.
    void StartGame() {
        // The request is consumed by the next frame, so the game exists only after the step. A
        // failed ASSERT here leaves this helper but not the test that called it.
        WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
        Frames(1);
        ASSERT_TRUE(Startup->IsGameProcessing());
    }

    // Ends the game the way a finish does: the field is cleared and no ball crosses over.
    void ClearTransferredBall() {
        // The ball goes back to the pool before the pointer is cleared, because the pointer is the
        // only way to reach it here. An already empty transferor is accepted.
        if (MonoEntity* ball = Transferor().Ball.Get()) {
            Startup->GetPools().BallPool.Release(*ball);
        }
        // With the pointer null, the next show has no ball to reuse and has to take one from the
        // pool.
        Transferor().Ball = nullptr;
    }

    // The rotation of `after` relative to `before`, as an angle in degrees and a local axis.
    static float TurnDegrees(const engine::Quaternion& before, const engine::Quaternion& after,
                             engine::Vector3& localAxis) {
        // Since after = before * relative, the inverse on the left gives the turn in the ball's
        // own frame, so the axis comes out local rather than in world space.
        engine::Quaternion relative = glm::inverse(before) * after;
        // A quaternion and its negation are the same rotation. Without the flip, a 30 degree turn
        // could be reported as 330 degrees about the opposite axis.
        if (relative.w < 0.0f) {
            relative = -relative;
        }
        localAxis = glm::axis(relative);
        return glm::degrees(glm::angle(relative));
    }

    // The two toggles and the game state have to agree: the menu is on exactly when the in-game
    // screen is off and no game is processing.
    void ExpectMenuShown(bool shown) {
        EXPECT_EQ(TheMenu().OnOffToggle->IsOn(), shown);
        EXPECT_EQ(TheInGame().OnOffToggle->IsOn(), !shown);
        EXPECT_EQ(Startup->IsGameProcessing(), !shown);
    }
};

TEST_F(ShowHideMenuTest, FirstFrameShowsTheMenuWithAPooledBallRisingFromBelow) {
    struct Case {
        const char* Name;
        bool HasSavedGame;
    };
    // Both cases run in one fixture, so each sets the save state itself before the application
    // starts, and the application is torn down at the end of the pass.
    for (const Case& c : {Case{"no saved game", false}, Case{"saved game", true}}) {
        SCOPED_TRACE(c.Name);
        if (c.HasSavedGame) {
            SaveGame(120);
        } else {
            Saves.DeleteSavedGame();
        }
        Start();
        // Counted after Start but before the first frame, so balls the pool made in advance are
        // included. An equal count after the frame means that showing the menu created no new ball
        // object.
        const int ballObjects = BallObjectsCount();
        Frames(1);

        ExpectMenuShown(true);
        EXPECT_EQ(Startup->InGameWorld(), nullptr);
        EXPECT_EQ(Count<ShowMenuRequest>(AppWorld()), 0);
        EXPECT_EQ(Count<MenuBallPreviewTag>(AppWorld()), 1);
        EXPECT_EQ(BallObjectsCount(), ballObjects) << "the preview ball comes from the pool";

        // The rise is vertical, so x and z already match the preview position. In height the ball
        // starts 10 below it, and after one frame it must have moved, but by less than 2.
        const engine::Vector3 position = PreviewBall().GetTransform().Position();
        EXPECT_NEAR(position.x, PreviewPosition().x, 1e-3f);
        EXPECT_NEAR(position.z, PreviewPosition().z, 1e-3f);
        EXPECT_LT(position.y, PreviewPosition().y - 8.0f) << "one frame into a rise of 10";
        EXPECT_GT(position.y, PreviewPosition().y - 10.0f);
        Seconds(1.0f);
        ExpectNear(PreviewBall().GetTransform().Position(), PreviewPosition());

        EXPECT_EQ(TheMenu().ReloadGameButton->Object().ActiveSelf(), c.HasSavedGame);
        EXPECT_EQ(Canvas().CurrentScoreLabel->Object().ActiveSelf(), c.HasSavedGame);
        if (c.HasSavedGame) {
            EXPECT_EQ(Canvas().CurrentScoreLabel->Text(), "120");
        }
        EXPECT_FALSE(TheInGame().BonusLeftTimeLabel->Object().ActiveSelf());
        EXPECT_FLOAT_EQ(TheInGame().BonusLabel->Color.a, 0.0f);
        ExpectNear(TheInGame().BonusLabel->GetTransform().LocalScale(), engine::Vector3(0.0f));

        // Removes this pass's application so that the next Start builds a fresh one in the same
        // scene.
        Scene().DestroyImmediate(Startup->Object());
    }
}

TEST_F(ShowHideMenuTest, PausedBallFliesFromWhereItStandsAndStopsItsParticles) {
    StartAtMenu();
    StartGame();
    Seconds(1.0f);
    // Kept as a reference so that its address can be compared later: the menu must show this very
    // ball, not another one that looks the same.
    MonoEntity& readyBall = PreviewBall();
    ASSERT_TRUE(engine::EcsExtensionsUtilities::NotNullAndAlive(readyBall.Entity()));
    ASSERT_EQ(readyBall.Entity().GetWorld(), Startup->InGameWorld()) << "the game took it over";
    auto particles = readyBall.Object().GetComponentsInChildren<engine::ParticleSystem>();
    // The particles are started by hand. Otherwise finding them stopped after the pause would
    // prove nothing.
    for (engine::ParticleSystem* system : particles) {
        system->Play();
    }
    const engine::Vector3 start = readyBall.GetTransform().Position();
    const int ballObjects = BallObjectsCount();

    // What pausing leaves behind: the ready ball kept in the transferor and a show request.
    WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
    Frames(1);

    ExpectMenuShown(true);
    EXPECT_EQ(&PreviewBall(), &readyBall);
    EXPECT_EQ(BallObjectsCount(), ballObjects) << "no ball is taken from the pool";
    // The ball object stays the same while its entity moves from the game's world to the
    // application world, where the preview tag makes it a menu ball.
    EXPECT_EQ(readyBall.Entity().GetWorld(), &AppWorld());
    EXPECT_TRUE(readyBall.Entity().Has<MenuBallPreviewTag>());
    // The distance must be large enough for the next check to mean something. For a flight of 10,
    // the ball may be at most 2 from its start after one frame; a ball reset to the start of the
    // usual rise would normally be further off.
    const float flight = glm::length(PreviewPosition() - start);
    ASSERT_GT(flight, 1.0f);
    EXPECT_LT(glm::length(readyBall.GetTransform().Position() - start), 0.2f * flight)
        << "it starts from where it stood";
    for (engine::ParticleSystem* system :
         readyBall.Object().GetComponentsInChildren<engine::ParticleSystem>()) {
        EXPECT_FALSE(system->IsPlaying()) << system->Object().Name();
    }
    Seconds(1.0f);
    ExpectNear(readyBall.GetTransform().Position(), PreviewPosition());
}

TEST_F(ShowHideMenuTest, ShowAndHideInOneFrameHandTheUnmovedNewBallToTheNewGame) {
    StartAtMenu();
    StartGame();
    engine::World* firstGame = Startup->InGameWorld();
    Seconds(0.5f);
    // Emptying the transferor makes the coming show fetch a new ball, which is the one the second
    // game must receive.
    ClearTransferredBall();

    // Both requests wait for the same frame. The show has to take effect before the hide, so the
    // frame ends in a new game with the menu off.
    WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
    WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
    Frames(1);

    ExpectMenuShown(false);
    ASSERT_NE(Startup->InGameWorld(), nullptr);
    EXPECT_NE(Startup->InGameWorld(), firstGame);
    EXPECT_FALSE(firstGame->IsAlive());
    EXPECT_EQ(Count<MenuBallPreviewTag>(AppWorld()), 0);
    MonoEntity& ball = PreviewBall();
    EXPECT_EQ(ball.Entity().GetWorld(), Startup->InGameWorld()) << "the new game's first ball";
    // A fresh preview ball starts 10 below its resting place, so being more than 5 below shows
    // that the fly-in had no real effect before the hide.
    EXPECT_LT(ball.GetTransform().Position().y, PreviewPosition().y - 5.0f)
        << "the fly-in never lifted it";

    // Only the game's own move acts on it now; a surviving fly-in would still pull it up.
    Seconds(0.5f);
    ExpectNear(ball.GetTransform().Position(), StaticData->GameStaticData.DefaultBallSpawnPosition);
}

TEST_F(ShowHideMenuTest, EachRunShowsOnceAndTheBallStaysOnePreview) {
    StartAtMenu();
    // Two requests are queued on top of the menu already shown. One is consumed per frame, so the
    // count goes from 2 to 1 to 0.
    WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
    WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());

    Frames(1);
    EXPECT_EQ(Count<ShowMenuRequest>(AppWorld()), 1);
    Frames(1);
    EXPECT_EQ(Count<ShowMenuRequest>(AppWorld()), 0);

    ExpectMenuShown(true);
    EXPECT_EQ(Count<MenuBallPreviewTag>(AppWorld()), 1) << "one entity for the one ball";
    Seconds(1.0f);
    // Measured once the fly-in is over. At 20 degrees a second, 1.5 seconds give 30 degrees; a
    // second preview entity turning the same ball would give about 60.
    const engine::Quaternion before = PreviewBall().GetTransform().Rotation();
    Seconds(1.5f);
    engine::Vector3 axis;
    EXPECT_NEAR(TurnDegrees(before, PreviewBall().GetTransform().Rotation(), axis), 30.0f, 0.1f);
}

TEST_F(ShowHideMenuTest, SavedScoreLabelFollowsTheSavedGameAtEveryShow) {
    Start();
    Frames(1);
    engine::Label& label = *Canvas().CurrentScoreLabel;
    struct Step {
        const char* Name;
        int SavedScore;  // -1: no saved game
    };
    // The steps go from saved to deleted to saved again, so the label must both disappear and come
    // back, with the new score instead of the old 57.
    for (const Step& step :
         {Step{"saved later", 57}, Step{"deleted", -1}, Step{"saved again", 8}}) {
        SCOPED_TRACE(step.Name);
        if (step.SavedScore >= 0) {
            SaveGame(step.SavedScore);
        } else {
            Saves.DeleteSavedGame();
        }
        // The menu is already up and no hide comes in between, so a repeated show has to read the
        // save again by itself.
        WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
        Frames(1);
        const bool saved = step.SavedScore >= 0;
        EXPECT_EQ(label.Object().ActiveSelf(), saved);
        EXPECT_EQ(TheMenu().ReloadGameButton->Object().ActiveSelf(), saved);
        if (saved) {
            EXPECT_EQ(label.Text(), std::to_string(step.SavedScore));
        }
    }
}

TEST_F(ShowHideMenuTest, PreviewBallTurnsTwentyDegreesASecondAboutItsUpAxis) {
    for (const float fps : {60.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        Start();
        // The frame length changes with the rate while the time stays the same: 1.2 seconds is 72
        // frames at 60 and 144 at 120.
        Seconds(1.2f, 1.0f / fps);
        MonoEntity& ball = PreviewBall();
        const engine::Quaternion before = ball.GetTransform().Rotation();
        Seconds(1.5f, 1.0f / fps);
        engine::Vector3 axis;
        // The same 30 degrees is expected from 90 frames and from 180, so the turn has to scale
        // with frame time instead of advancing a fixed step per frame.
        EXPECT_NEAR(TurnDegrees(before, ball.GetTransform().Rotation(), axis), 30.0f, 0.1f);
        ExpectNear(axis, engine::kUp);
        Scene().DestroyImmediate(Startup->Object());
    }
}

TEST_F(ShowHideMenuTest, HidingStartsTheGameWithThePreviewBall) {
    StartAtMenu();
    // Taken before the hide, so the address check below proves that the game plays with the menu's
    // ball and not a replacement.
    MonoEntity& preview = PreviewBall();
    StartGame();

    ExpectMenuShown(false);
    EXPECT_EQ(Count<MenuBallPreviewTag>(AppWorld()), 0) << "nothing turns it any more";
    ASSERT_NE(Startup->InGameWorld(), nullptr);
    EXPECT_EQ(&PreviewBall(), &preview);
    EXPECT_EQ(preview.Entity().GetWorld(), Startup->InGameWorld());
}

}  // namespace
}  // namespace game
