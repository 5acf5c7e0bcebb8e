/*
 * Plays the scoring and miss rules through the running game and checks the score, the timed bonus,
 * the stock of throws and the labels that show them. Tests put requests into the game world or let
 * balls reach the out-of-field zone, then advance frames so that the systems can act, and read the
 * results from the fixture. A few plain tests check the time texts and the bonus seconds without
 * starting a game. Where timing matters, zone reports are made by hand so that several arrive
 * before the next frame.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "game/content/game_scene.h"
#include "game/links/mono_entities_pool.h"
#include "game/links/on_trigger_enter_entity_mono_link.h"
#include "game/score/calculate_score_system.h"
#include "game/score/process_miss_throws_system.h"
#include "game/score/time_span_text.h"
#include "game/ui/finish.h"
#include "game/ui/in_game.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

class ScoreAndMissesTest : public PlayFixture {
protected:
    // Queues points without scoring them; a later frame does that. A multiplier of 2 or 3 starts
    // or changes the bonus, while 0 and 1 leave a running one as it is.
    void Add(int value, int multiplier) {
        engine::WorldExtensions::NewEntityWith(Game(), AddScoreRequest{value, multiplier});
    }
    // Returns a copy of the running bonus, or nothing when no entity holds one, which is how the
    // tests see that it has ended.
    std::optional<ScoreMultiplierComponent> Multiplier() {
        auto& filter = Game().GetFilter<ScoreMultiplierComponent>();
        if (filter.IsEmpty()) {
            return std::nullopt;
        }
        return filter.First().Get<ScoreMultiplierComponent>();
    }
    // Takes a pointer to member, so one helper reaches any label of the InGame screen.
    engine::Label& Label(engine::Ref<engine::Label> InGame::*label) {
        return *(Canvas().InGame.Get()->*label);
    }
    // A ball of the game falling just above the out-of-field zone, at x.
    engine::Entity FallingBall(float x) {
        // Skips the throw: the entity is bound to a pooled object and given a number, then its
        // body is made non-kinematic so that the velocity moves it. From 1.5 units up at 10 units
        // a second it reaches the zone's top in 0.15 seconds or less.
        const engine::Entity ball = Game().NewEntity();
        MonoEntity& object = Startup->GetPools().BallPool.Take(ball);
        ball.Replace(NumberComponent{2});
        object.GetTransform().SetPosition({x, GameSceneLayout::kConstraintTop + 1.5f, 0.0f});
        auto& body = *object.Object().GetComponent<engine::Rigidbody>();
        body.SetIsKinematic(false);
        body.SetVelocity({0.0f, -10.0f, 0.0f});
        return ball;
    }
    OnTriggerEnterEntityMonoLink& ZoneLink() {
        return *SceneContext->Constraint->Object().GetComponent<OnTriggerEnterEntityMonoLink>();
    }
    static engine::Collider& ColliderOf(engine::Entity ball) {
        return *engine::EcsExtensionsUtilities::GetOrThrowException<ColliderLink>(ball).Collider;
    }
    // A ball let go without a drag flies flat, short of every basket, into the out-of-field zone.
    void ThrowAway() {
        Drag(engine::Vector3(0.0f));
        // Long enough for the flight, the miss and the cross that marks it to be over when the
        // caller checks.
        Seconds(2.5f);
    }
};

TEST(TimeSpanTextTest, WholeSecondsAsMinutesAndSeconds) {
    // Part seconds are dropped, so 49.5 reads 49. The minutes wrap at the hour, so 3605 seconds
    // read 00:05, and negative times read as zero.
    EXPECT_EQ(MinutesSecondsText(49.5f), "00:49");
    EXPECT_EQ(MinutesSecondsText(61.0f), "01:01");
    EXPECT_EQ(MinutesSecondsText(3600.0f + 5.0f), "00:05");
    EXPECT_EQ(MinutesSecondsText(-2.0f), "00:00");
}

TEST(TimeSpanTextTest, ACountdownCountsAStartedSecondWhole) {
    // Rounds up where MinutesSecondsText rounds down: 60.5 becomes 61 and reads 01:01, while an
    // exact 5.0 stays at 5.
    const std::vector<std::pair<float, const char*>> cases{
        {5.99f, "00:06"}, {5.0f, "00:05"},  {0.01f, "00:01"},
        {0.0f, "00:00"},  {-0.5f, "00:00"}, {60.5f, "01:01"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(CountdownText(seconds), text) << seconds;
    }
}

TEST(CalculateScoreSystemTest, EachGrantAddsTimeByHowManyCameBefore) {
    // The argument is the number of earlier grants, so the first adds 6 seconds, the next two 8
    // each, and from the fourth on it stays at 5.
    EXPECT_EQ(CalculateScoreSystem::SecondsAdded(0), 6.0f);
    EXPECT_EQ(CalculateScoreSystem::SecondsAdded(1), 8.0f);
    EXPECT_EQ(CalculateScoreSystem::SecondsAdded(2), 8.0f);
    EXPECT_EQ(CalculateScoreSystem::SecondsAdded(3), 5.0f);
    EXPECT_EQ(CalculateScoreSystem::SecondsAdded(7), 5.0f);
}

TEST_F(ScoreAndMissesTest, BonusGoalsRunATimedMultiplier) {
    StartGame();
    // The bonus already applies to the request that brings it: 8 times 3 is 24.
    Add(8, 3);
    Frames(1);
    EXPECT_EQ(Score(), 24);
    ASSERT_TRUE(Multiplier());
    EXPECT_EQ(Multiplier()->Multiplier, 3);
    EXPECT_EQ(Label(&InGame::BonusLabel).Text(), "x3");
    EXPECT_EQ(Label(&InGame::BonusLeftTimeLabel).Text(), "00:06");
    // Both requests wait in the same frame but are scored in turn: 2 x 3 = 6 in the first frame,
    // then 16 x 3 = 48 in the second.
    Add(2, 1);
    Add(16, 0);
    Frames(1);
    EXPECT_EQ(Score(), 24 + 6) << "one request a frame, each multiplied by the running x3";
    Frames(1);
    EXPECT_EQ(Score(), 24 + 6 + 48);
    Add(4, 2);
    Frames(1);
    EXPECT_EQ(Multiplier()->Multiplier, 2) << "an x2 after an x3 lowers it";
    EXPECT_EQ(Multiplier()->UpdateTimes, 2);
    // A new grant adds its seconds to what is left instead of restarting the clock. Four frames
    // have run since the start, and the frame of the first grant counts among them.
    EXPECT_NEAR(Multiplier()->TimeLeft, 6.0f + 8.0f - 4.0f * kFrame, 1e-3f);
    Seconds(14.0f);
    EXPECT_FALSE(Multiplier());
    EXPECT_FALSE(Label(&InGame::BonusLeftTimeLabel).Object().ActiveSelf());
    const int score = Score();
    // With no bonus running, a multiplier of 0 scores the plain value, not nothing.
    Add(4, 0);
    Frames(1);
    EXPECT_EQ(Score(), score + 4);
}

// At five frames a second flights run at a third of real time; the bonus time with them.
TEST_F(ScoreAndMissesTest, TheMultiplierCountsDownGameTimeWhenFramesAreSlow) {
    StartGame();
    Add(8, 3);
    Frames(1);
    const float before = Multiplier()->TimeLeft;
    const double gameBefore = Runtime.GetScene().Time().Time;
    // Each 0.2 second step moves game time by just 1/15 second, so one real second takes about
    // 0.33 off the bonus.
    for (int frame = 0; frame < 5; ++frame) {
        Runtime.Step(0.2f);
    }
    const double gamePassed = Runtime.GetScene().Time().Time - gameBefore;
    EXPECT_NEAR(gamePassed, 5.0 / 15.0, 1e-4);
    EXPECT_NEAR(Multiplier()->TimeLeft, before - gamePassed, 1e-3);
}

TEST_F(ScoreAndMissesTest, AMissCostsAThrowAndMarksWhereTheBallLeft) {
    StartGame();
    ASSERT_EQ(Settings().MissThrows(), 3);
    ThrowAway();
    EXPECT_EQ(Tally.Misses, 1);
    EXPECT_EQ(Settings().MissThrows(), 2);
    EXPECT_EQ(Label(&InGame::MissThrowsCountLabel).Text(), "2");
    EXPECT_EQ(Haptics.Requests().back(),
              engine::RecordingHaptics::Request(engine::HapticType::Failure));
    EXPECT_EQ(Canvas().CrossesContainer->GetTransform().ChildCount(), 0)
        << "the cross has come and gone";
    // StartGame takes about 1.2 seconds and ThrowAway a little over 2.5, so some 46 of the 50
    // seconds remain.
    EXPECT_EQ(Label(&InGame::MissThrowsTimerLabel).Text(), "00:46(+1)")
        << "the refill counts down from 50 seconds";
}

// Canvas units are not pixels: the cross lands under the ball at every window size.
TEST_F(ScoreAndMissesTest, TheMissCrossLandsUnderTheBallThatLeft) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(width);
        Runtime.GetRenderer().SetDrawableSize(width, height);
        Settings().SetMissThrows(10);
        StartGame();
        // Taken before the throw, because the ball's entity dies when the miss is counted while
        // its pooled object lives on.
        engine::Transform& ball = TransformOf(ReadyBall());
        Drag(engine::Vector3(0.0f));
        engine::Transform& crosses = Canvas().CrossesContainer->GetTransform();
        // Stops in the frame in which the cross appears, while the ball is still where it left the
        // field. The limit of 400 keeps a lost ball from looping forever.
        for (int frame = 0; frame < 400 && crosses.ChildCount() == 0; ++frame) {
            Frames(1);
        }
        ASSERT_EQ(crosses.ChildCount(), 1);
        const float ballX = engine::Camera::Main(Scene())->WorldToScreenPoint(ball.Position()).x;
        const engine::UiLayout layout = engine::LayoutOf(crosses.GetChild(0).Object());
        const engine::Vector2 cross = Runtime.Ui().CanvasToScreen(layout.Rect.Center());
        EXPECT_NEAR(cross.x, ballX, 0.01f * static_cast<float>(width));
        EXPECT_LT(cross.y, 0.15f * static_cast<float>(height)) << "near the bottom edge";
        // Leaves the game so that the next window size starts a new one.
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.0f);
    }
}

TEST_F(ScoreAndMissesTest, TheLastMissEndsTheGameWithTheContinueOffer) {
    Settings().SetMissThrows(1);
    StartGame();
    ThrowAway();
    EXPECT_EQ(Settings().MissThrows(), 0);
    EXPECT_TRUE(Canvas().Finish->WithADOnOffToggle->IsOn());
    EXPECT_EQ(Count<BallTag>(), 0);
    const SaveData saved = Saves.GetSaveData();
    // The field is saved even though the game has ended, since the continue offer resumes from it.
    EXPECT_EQ(saved.BasketsInStacks, (std::vector<std::vector<int>>(3, std::vector<int>{0})));
    EXPECT_EQ(saved.BallNumber, 2);
    EXPECT_EQ(saved.NextBallNumber, -1);
}

TEST_F(ScoreAndMissesTest, TheStockRefillsToMax) {
    Settings().SetMissThrows(9);
    StartGame();
    Seconds(50.0f);
    EXPECT_EQ(Settings().MissThrows(), 10);
    Frames(1);
    EXPECT_EQ(Label(&InGame::MissThrowsTimerLabel).Text(), "MAX");
    EXPECT_FALSE(Canvas().InGame->ShowADButton->Object().ActiveSelf());
}

// The first refill comes 50 seconds into a game and each later one a refill time after the one
// before: the stock grows one throw at a time.
TEST_F(ScoreAndMissesTest, TheStockRefillsOneThrowAtATime) {
    const float refill = Data().AddMissThrowsTimer;
    ASSERT_GT(refill, 1.0f);
    Settings().SetMissThrows(3);
    StartGame();
    // The 1.2 seconds are those StartGame has already used, so the clock stands at 50.5.
    Seconds(50.5f - 1.2f);
    EXPECT_EQ(Settings().MissThrows(), 4) << "50.5 seconds in";
    // With a refill time of 60, this reaches 109.5 seconds, and the second refill is due at 110.
    // The assertion above keeps this wait positive.
    Seconds(refill - 1.0f);
    EXPECT_EQ(Settings().MissThrows(), 4) << "half a second before the second refill";
    Seconds(1.0f);
    EXPECT_EQ(Settings().MissThrows(), 5) << "half a second after it";
}

// Two objects entering the out-of-field zone before the miss counting runs: a ball's report
// must not be replaced by a later one of something that is no ball.
TEST_F(ScoreAndMissesTest, AnObjectEnteringAfterAMissedBallDoesNotHideTheMiss) {
    StartGame();
    const engine::Entity ball = ReadyBall();
    MonoEntity& constraint = *SceneContext->Constraint;
    auto& link = *constraint.Object().GetComponent<OnTriggerEnterEntityMonoLink>();
    auto& stranger = Scene().CreateObject("Stranger").AddComponent<engine::SphereCollider>();
    // Calling the link directly puts both reports before the next frame, so the second meets an
    // event that hasn't been handled yet.
    link.OnTriggerEnter(
        *engine::EcsExtensionsUtilities::GetOrThrowException<ColliderLink>(ball).Collider);
    link.OnTriggerEnter(stranger);
    EXPECT_EQ(constraint.Entity().Get<OnTriggerEnterEntityEvent>().OtherEntity, ball);
    Frames(1);
    EXPECT_EQ(Tally.Misses, 1);
}

// Two balls entering the zone in one physics step are both counted, one a frame, and both go
// back to their pool.
TEST_F(ScoreAndMissesTest, TwoBallsEnteringTogetherAreTwoMisses) {
    Settings().SetMissThrows(10);
    StartGame();
    const engine::Entity first = FallingBall(-2.0f);
    const engine::Entity second = FallingBall(2.0f);
    // The objects are kept by reference because both entities are gone once their misses are
    // counted.
    engine::Transform& firstObject = TransformOf(first);
    engine::Transform& secondObject = TransformOf(second);
    engine::Transform& crosses = Canvas().CrossesContainer->GetTransform();
    for (int frame = 0; frame < 120 && Tally.Misses < 2; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(Tally.Misses, 2);
    EXPECT_EQ(Settings().MissThrows(), 8);
    EXPECT_EQ(crosses.ChildCount(), 2);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_FALSE(second.IsAlive());
    // A missed ball's object goes back to the pool after a delay, not in the frame of the miss.
    Seconds(ProcessMissThrowsSystem::kBallReleaseSeconds + 0.1f);
    EXPECT_EQ(firstObject.Position(), MonoEntitiesPool::kParkPosition);
    EXPECT_EQ(secondObject.Position(), MonoEntitiesPool::kParkPosition);
    EXPECT_EQ(Tally.Misses, 2);
}

// A ball waiting in line that is gone before its turn, or that belongs to the game before the
// zone was bound again, is never counted.
TEST_F(ScoreAndMissesTest, ABallInLineThatWentMeanwhileIsNotCounted) {
    Settings().SetMissThrows(10);
    StartGame();
    const engine::Entity reported = FallingBall(-2.0f);
    const engine::Entity gone = FallingBall(0.0f);
    const engine::Entity waiting = FallingBall(2.0f);
    // The first ball becomes the zone's event and the others wait in line. One ball is reported
    // twice, so destroying it must clear both of its places without costing the waiting ball its
    // turn.
    for (const engine::Entity ball : {reported, gone, waiting, gone}) {
        ZoneLink().OnTriggerEnter(ColliderOf(ball));
    }
    gone.Destroy();
    Frames(3);
    EXPECT_EQ(Tally.Misses, 2) << "the first ball and the one still alive";

    const engine::Entity oldGame = FallingBall(-2.0f);
    const engine::Entity lateBall = FallingBall(2.0f);
    ZoneLink().OnTriggerEnter(ColliderOf(oldGame));
    ZoneLink().OnTriggerEnter(ColliderOf(lateBall));
    // Binding the zone to a new entity drops the line, so the late ball isn't counted. The report
    // already made still is, which takes the count from 2 to 3.
    SceneContext->Constraint->Make(Game().NewEntity());
    Frames(3);
    EXPECT_EQ(Tally.Misses, 3) << "the line went with the binding it was kept for";
}

TEST_F(ScoreAndMissesTest, TheBonusReadsZeroOnlyOnceItIsOverAndThenLeavesTheScreen) {
    StartGame();
    Add(8, 3);
    engine::Label& time = Label(&InGame::BonusLeftTimeLabel);
    engine::Label& bonus = Label(&InGame::BonusLabel);
    // Checks each frame while the bonus lives. Rounding up makes the last fraction of a second
    // read 00:01, so a reading of zero would mean the text and the bonus disagree.
    for (Frames(1); Multiplier(); Frames(1)) {
        ASSERT_TRUE(time.Object().ActiveSelf());
        ASSERT_NE(time.Text(), "00:00")
            << "x3 still counts with " << Multiplier()->TimeLeft << " s left";
    }
    EXPECT_FALSE(time.Object().ActiveSelf());
    // The time label goes at once, but the multiplier label needs a moment to fade and shrink to
    // nothing.
    Seconds(0.3f);
    EXPECT_EQ(bonus.Color.a, 0.0f);
    EXPECT_EQ(bonus.GetTransform().LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace game
