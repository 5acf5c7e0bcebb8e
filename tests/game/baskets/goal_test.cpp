/*
 * Plays goals in a running game and checks what follows from them: the stacks, score, multiplier,
 * vibration and info text, the progress bar, the reward window and the visual effects. A test
 * saves a small field, starts the game, lets a ball score with ScoringBall or fly freely with
 * LooseBall, steps frames and reads the outcome from the field, the canvas, the settings or the
 * save. A single frame shows a goal's immediate results, while a second or more lets merges and
 * tweens end. The looped tests share one runtime, so they close each round with a pause and a
 * second of frames before the next game starts.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/label.h"
#include "game/content/game_scene.h"
#include "game/records/theme_part_search.h"
#include "game/services/settings_provider.h"
#include "game/themes/show_get_battle_pass_item_window_system.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/info_text.h"
#include "game/ui/progress_bar.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

class GoalTest : public PlayFixture {
protected:
    std::string InfoText() { return Canvas().InGame->InfoText->Label()->Text(); }
    engine::Camera& MainCamera() { return *engine::Camera::Main(Scene()); }

    // A 2 let loose at this place and speed, as a thrown one flies.
    void LooseBall(const engine::Vector3& position, const engine::Vector3& velocity) {
        const engine::Entity ball = Game().NewEntity();
        // Comes before the rest because the transform, body and collider used below belong to the
        // pooled ball that this ties to the entity.
        Startup->GetPools().BallPool.Take(ball);
        ball.Replace(NumberComponent{2});
        ball.Replace(BallParticlesLink{});
        TransformOf(ball).SetPosition(position);
        auto& body = *TransformOf(ball).Object().GetComponent<engine::Rigidbody>();
        // Made dynamic before it gets its speed, so that from here on gravity and the velocity
        // carry it.
        body.SetIsKinematic(false);
        body.SetVelocity(velocity);
        // A pooled ball may have waited as the next ball, its collider off.
        engine::EcsExtensionsUtilities::GetOrThrowException<ColliderLink>(ball)
            .Collider->SetEnabled(true);
    }
    ProgressBar& Bar() { return *Canvas().InGame->ProgressBar; }
    // The multiplier running now; 0 when none runs.
    int RunningMultiplier() {
        auto& multipliers = Game().GetFilter<ScoreMultiplierComponent>();
        return multipliers.IsEmpty()
                   ? 0
                   : multipliers.First().Get<ScoreMultiplierComponent>().Multiplier;
    }
    // The lowest basket number above 2 that some theme part carries with a preview.
    int FirstRewardNumber() {
        const ThemesLibrary& themes = StaticData->ThemesLibrary;
        for (int number = 4; number > 0; number *= 2) {
            const std::optional<ThemePartMatch> part = FindForPreview(themes, number);
            if (part && themes[part->ThemeIndex].ShopInformation.Get(part->Slot).Preview) {
                return number;
            }
        }
        // ADD_FAILURE and not FAIL, because FAIL returns without a value and so cannot be used in
        // a function that returns int.
        ADD_FAILURE() << "no theme part carries a reward";
        return 4;
    }
    // The request is an entity that the game's systems pick up in the frames after it, so the
    // second of stepping is part of the pause.
    void Pause() {
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.0f);
    }
};

// One shot into the only basket of stack 0 and what must come of it. A BasketNumber of 0 is an
// empty basket; Ring and Deck say what the ball touched on its way.
struct GoalCase {
    const char* Name;
    int BasketNumber;
    int BallNumber;
    bool Ring;
    bool Deck;
    std::vector<int> StackAfter;
    const char* Info;
    // Holds either a preset type or a continuous vibration with its own values, as the cases below
    // use both.
    engine::RecordingHaptics::Request Haptic;
    // The ball's number times the multiplier the shot earns: a clean 4 gives 4 * 3 = 12, a 4 off
    // the deck 4 * 2 = 8, and a 2 off the ring just 2.
    int Score;
    int Multiplier;  // running after the goal; 0 for none
};

// An empty basket takes the ball's number, an equal number doubles, and a different one, smaller
// or larger, becomes a new basket on top. A ring touch takes away the bonus even when the deck was
// touched too.
TEST_F(GoalTest, TheNumberRuleAndTheShotsReward) {
    using engine::HapticType;
    const engine::RecordingHaptics::Continuous clean{0.55f, 0.3f, 0.5f};
    const std::vector<GoalCase> cases{
        {"a clean 4 into an empty basket", 0, 4, false, false, {4}, "X3 NET HIT!", clean, 12, 3},
        {"a 4 off the deck into a 4",
         4,
         4,
         false,
         true,
         {8},
         "SHIELD X2 BONUS!",
         HapticType::HeavyImpact,
         8,
         2},
        {"a 2 off the ring into an 8",
         8,
         2,
         true,
         false,
         {8, 2},
         "",
         HapticType::MediumImpact,
         2,
         0},
        {"an 8 off the ring into a 4",
         4,
         8,
         true,
         false,
         {4, 8},
         "",
         HapticType::MediumImpact,
         8,
         0},
        {"ring and deck count as the ring",
         8,
         2,
         true,
         true,
         {8, 2},
         "",
         HapticType::MediumImpact,
         2,
         0},
    };
    for (const GoalCase& goal : cases) {
        SCOPED_TRACE(goal.Name);
        SaveGame({{goal.BasketNumber}, {2}, {2}}, 2, 2);
        StartGame();
        // The canvas is shared by the rounds, so text left from an earlier case would spoil those
        // that expect none.
        Canvas().InGame->InfoText->Label()->SetText("");
        ScoringBall(goal.BallNumber, 0, goal.Ring, goal.Deck);
        // Cleared after the ball is set up and before the frame that scores it, so the first
        // request recorded is the goal's own.
        Haptics.Clear();
        Frames(1);
        EXPECT_EQ(InfoText(), goal.Info);
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_FALSE(Haptics.Requests().empty());
        EXPECT_EQ(Haptics.Requests().front(), goal.Haptic);
        EXPECT_EQ(Score(), goal.Score);
        EXPECT_EQ(RunningMultiplier(), goal.Multiplier);
        // The stack is read only after this wait, when the change to the baskets is done.
        Seconds(1.5f);
        EXPECT_EQ(Stacks()[0], goal.StackAfter);
        EXPECT_TRUE(Saves.HasSavedGame());
        Pause();
    }
}

// A saved field and progress, then one goal or merge. Merges need no ball: two equal baskets on
// top of a stack join once the game starts.
struct ProgressCase {
    const char* Name;
    std::vector<std::vector<int>> Stacks;
    // The points in the save before the game starts; Progress is what must show after the goal or
    // merge.
    int Saved;
    int Ball;  // thrown into stack 0; 0 for none
    int Progress;
    // The highest number on the field, with Next being its double. An 8 thrown into an 8 makes 16,
    // so the labels turn to 16 and 32 and the points fall back to 0.
    const char* Current;
    const char* Next;
};

// The points count the goals and merges since the game's highest number was last raised; a
// new highest number starts the row again, a full row of 10 fills no more. The save after the
// goal or merge keeps what the bar shows.
TEST_F(GoalTest, TheProgressBarCountsWhatCameSinceTheHighestNumber) {
    const std::vector<ProgressCase> cases{
        {"a goal that stacks a new basket", {{8}, {2}, {2}}, 2, 2, 3, "8", "16"},
        {"a goal below the highest number", {{0}, {8}, {2}}, 2, 2, 3, "8", "16"},
        {"a goal that reaches the highest number", {{4}, {8}, {2}}, 2, 4, 3, "8", "16"},
        {"a goal above the highest number", {{8}, {8}, {2}}, 2, 8, 0, "16", "32"},
        {"a merge that reaches the highest number", {{4, 4}, {8}, {2}}, 2, 0, 3, "8", "16"},
        {"a merge above the highest number", {{8, 8}, {2}, {2}}, 2, 0, 0, "16", "32"},
        {"a goal on a full row", {{8}, {2}, {2}}, 9, 2, 9, "8", "16"},
        {"a merge on a full row", {{4, 4}, {8}, {2}}, 9, 0, 9, "8", "16"},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SaveGame(c.Stacks, 2, 2, 0, c.Saved);
        StartGame();
        if (c.Ball > 0) {
            // Off the ring, so the goal starts no score multiplier.
            ScoringBall(c.Ball, 0, true);
        }
        Seconds(1.5f);
        EXPECT_EQ(Bar().GetProgress(), c.Progress);
        EXPECT_EQ(Bar().currentNumber->Text(), c.Current);
        EXPECT_EQ(Bar().nextNumber->Text(), c.Next);
        // The bar, the component behind it and the save must agree; a mismatch would show one
        // value now and another after a reload.
        EXPECT_EQ(Game().GetFilter<ProgressComponent>().First().Get<ProgressComponent>().Filled,
                  c.Progress);
        EXPECT_EQ(Saves.GetSaveData().Progress, c.Progress);
        Pause();
    }
}

// A basket number reached in play, by a goal or by a merge, opens the reward window.
TEST_F(GoalTest, GoalsAndMergesThatReachARewardOpenItsWindow) {
    const int reward = FirstRewardNumber();
    // Two halves make the reward number, either as a ball landing in an equal basket or as two
    // equal baskets merging.
    const int half = reward / 2;
    const struct {
        const char* name;
        std::vector<std::vector<int>> stacks;
        int ball;  // thrown into stack 0; 0 for none
    } cases[] = {
        {"a goal", {{half}, {2}, {2}}, half},
        {"a merge", {{half, half}, {2}, {2}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A round leaves this setting at the reward's step, so it is put back below the first step
        // to let the next round reach the reward anew.
        Settings().SetBattlePassNumber(-1);
        SaveGame(c.stacks, 2, 2);
        StartGame();
        if (c.ball > 0) {
            ScoringBall(c.ball, 0, true);
        }
        Seconds(1.5f);
        const GetBattlePassItemWindow& window = *Canvas().InGame->GetBattlePassItemWindow;
        EXPECT_TRUE(window.OnOffToggle->IsOn());
        EXPECT_EQ(window.NumberLabel->Text(), std::to_string(reward));
        EXPECT_EQ(Settings().BattlePassNumber(), ShowGetBattlePassItemWindowSystem::StepOf(reward));
        // Closed by hand, so that an open window in the next round can only come from that round's
        // goal.
        window.OnOffToggle->TurnOff();
        Pause();
    }
}

struct FlightCase {
    const char* Name;
    engine::Vector3 FromGoalZone;
    // How high above its start the ball turns back, and its speed towards the board.
    float Rise;
    float Forward;
    bool Scores;
};

TEST_F(GoalTest, ABallScoresOnlyWhenItComesDownThroughTheRing) {
    const std::vector<FlightCase> cases{
        {"dropped through the ring", {0.0f, 1.5f, 0.0f}, 0.0f, 0.0f, true},
        {"under the near rim into the net", {0.0f, 0.0f, -2.0f}, 0.0f, 10.0f, false},
        {"up into the net from below and back", {0.0f, -0.8f, 0.0f}, 0.9f, 0.0f, false},
        {"up through the ring and back down it", {0.0f, -0.8f, 0.0f}, 2.3f, 0.0f, true},
    };
    for (const FlightCase& flight : cases) {
        SCOPED_TRACE(flight.Name);
        SaveGame({{0}, {2}, {2}}, 2, 2);
        StartGame();
        const engine::Vector3 zone =
            ReferencesOf(Field().GetLatestBasket(0)).GoalZone->GetTransform().Position();
        // The launch speed for a wanted height h is the square root of 2gh. From 0.8 below the
        // zone a rise of 0.9 peaks only 0.1 above it, while 2.3 peaks at 1.5, the height the first
        // case drops from.
        LooseBall(zone + flight.FromGoalZone,
                  {0.0f, std::sqrt(2.0f * -Gravity().y * flight.Rise), flight.Forward});
        Seconds(1.5f);
        // The loose ball is a 2 and the basket is empty, so a goal turns 0 into 2 and a miss
        // leaves the 0.
        EXPECT_EQ(Stacks()[0], std::vector<int>{flight.Scores ? 2 : 0});
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.0f);
    }
}

// Canvas units are not pixels: the "+N" lands on the basket at every window size.
TEST_F(GoalTest, ThePlusNumberRisesFromTheBasketAtEveryWindowSize) {
    // Two sizes of the same portrait shape and one wider than tall, so that both the scale and the
    // shape of the canvas change.
    for (const auto& [width, height] :
         {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1280, 1024}}) {
        SCOPED_TRACE(width);
        Runtime.GetRenderer().SetDrawableSize(width, height);
        SaveGame({{0}, {2}, {2}}, 2, 2);
        StartGame();
        // Taken before the goal, while the basket rests, as the place in pixels where the number
        // must start.
        const engine::Vector3 basket =
            MainCamera().WorldToScreenPoint(TransformOf(Field().GetLatestBasket(0)).Position());
        ScoringBall(4, 0);
        Frames(1);
        engine::Transform& container = Canvas().PlusNumbersContainer->GetTransform();
        ASSERT_EQ(container.ChildCount(), 1);
        engine::SceneObject& plus = container.GetChild(0).Object();
        // A clean shot: 4 * 3.
        EXPECT_EQ(plus.GetComponent<engine::Label>()->Text(), "+12");
        const engine::UiLayout layout = engine::LayoutOf(plus);
        // The centre of the label's rectangle goes through its layout matrix into canvas units and
        // from there into pixels, to be compared with the camera's projection.
        const engine::Vector4 centre = layout.Matrix * engine::Vector4(layout.Rect.Center(), 0, 1);
        const engine::Vector2 pixels = Runtime.Ui().CanvasToScreen(engine::Vector2(centre));
        EXPECT_NEAR(pixels.x, basket.x, 2.0f);
        // The rise has begun in that frame's tween step.
        EXPECT_NEAR(pixels.y, basket.y, 0.006f * static_cast<float>(height));
        Seconds(1.6f);
        EXPECT_EQ(container.ChildCount(), 0) << "it goes when its rise ends";
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(Game());
        Seconds(1.0f);
    }
}

// A second goal while the first one's effects still run must leave the camera, the ring and
// the deck as they rest, not as the first effect had them part-way.
TEST_F(GoalTest, GoalsInQuickSuccessionLeaveEverythingAtRest) {
    SaveGame({{0}, {0}, {2}}, 2, 2);
    StartGame();
    // The resting values are read before the first goal; taken later they could hold a half-run
    // effect and the comparison would mean nothing.
    const engine::Color background = MainCamera().BackgroundColor;
    const BasketReferencesComponent& basket = ReferencesOf(Field().GetLatestBasket(0));
    const engine::Vector3 deckScale = basket.Deck->LocalScale();
    const engine::Vector3 ringScale = basket.EffectRing->LocalScale();
    const engine::MaterialPtr deck =
        basket.Deck->Object().GetComponentInChildren<engine::MeshRenderer>()->Instance();
    const engine::TexturePtr emissionMap = deck->GetTexture(engine::Material::kEmissionMap);
    const engine::Color emission = deck->GetColor(engine::Material::kEmissionColor);
    // The second goal comes 6 frames into the first one's effects. The third, 4 frames later, is
    // on another stack, so that stacks share the camera while effects overlap.
    ScoringBall(4, 0);
    Frames(6);
    ScoringBall(4, 0);
    Frames(4);
    ScoringBall(2, 1);
    Seconds(1.0f);
    EXPECT_EQ(MainCamera().BackgroundColor, background);
    EXPECT_EQ(basket.Deck->LocalScale(), deckScale);
    EXPECT_EQ(basket.EffectRing->LocalScale(), ringScale);
    EXPECT_EQ(deck->GetTexture(engine::Material::kEmissionMap), emissionMap);
    EXPECT_EQ(deck->GetColor(engine::Material::kEmissionColor), emission)
        << "the second blink began during the first";
    EXPECT_EQ(MainCamera().GetTransform().LocalPosition(), GameSceneLayout::kCameraPosition);
}

TEST_F(GoalTest, ABasketMergingAwayAndTheOneItFallsIntoTakeNoGoal) {
    SaveGame({{8, 4}, {2}, {2}}, 2, 2);
    StartGame();
    const engine::Entity lower = Field().GetBasket(0, 0);
    // A reference to the collider is kept because the upper basket's entity is gone after the
    // goal, and the field can no longer lead to it.
    const engine::Ref<engine::Collider> flyingZone = ReferencesOf(Field().GetBasket(0, 1)).GoalZone;
    ScoringBall(4, 0);
    Frames(1);
    // Also makes sure the merge is in flight; without that the checks below would test an ordinary
    // basket.
    ASSERT_TRUE(lower.Has<MergeTargetTag>()) << "the 4 became an 8 and flies into the 8";
    EXPECT_FALSE(ReferencesOf(lower).GoalZone->IsEnabled());
    EXPECT_FALSE(flyingZone->IsEnabled()) << "the flying basket's entity is gone: no ball for it";
    // Another check meanwhile must not open the lower basket.
    engine::WorldExtensions::NewEntityWith<CheckForSimilarBasketsRequest>(Game());
    Frames(1);
    EXPECT_FALSE(ReferencesOf(lower).GoalZone->IsEnabled());
    // Read after the first goal, so that only points from the second ball could change it.
    const int score = Score();
    const engine::Entity ball = ScoringBall(2, 0);
    Frames(1);
    EXPECT_EQ(Score(), score) << "no goal on the merge target";
    // A goal would have used the ball up.
    EXPECT_TRUE(ball.IsAlive());
    // Long enough for the merge to land: 8 and 8 become 16, the tag goes and the basket takes
    // balls again.
    Seconds(1.2f);
    EXPECT_EQ(Stacks()[0], std::vector<int>{16});
    EXPECT_FALSE(lower.Has<MergeTargetTag>());
    EXPECT_TRUE(ReferencesOf(lower).GoalZone->IsEnabled());
}

}  // namespace
}  // namespace game
