/*
 * Checks what the init steps of a game put into a fresh in-game world: the requests for a new
 * field or for a saved one, the score state, the bound constraint and the theme request. Games are
 * started with SetIsGameProcessing, so the steps can be looked at before the in-game group
 * consumes their requests. The last cases let time pass to follow the two animations that begin
 * with a game.
 */
#include "game/startup/initialize_game_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/score_records.h"
#include "game/records/theme_slots.h"
#include "game/screens/animate_game_start_system.h"
#include "game/services/stored_theme.h"
#include "tests/game/startup/frame_fixture.h"

namespace game {
namespace {

class InitializeGameSystemTest : public FrameFixture {
protected:
    // The game's init steps without a frame of the group after them.
    engine::World& StartGameNow() {
        Start();
        Frames(1);
        // Runs the init steps within the call. A HideMenu request would need a frame, and the
        // in-game group would have used up the requests in that same frame.
        Startup->SetIsGameProcessing(true);
        return *Startup->InGameWorld();
    }

    // Held as a raw value, so it has to follow any change to the numbers behind the SetupThemeMode
    // flags.
    static constexpr SetupThemeMode kGameStartTheme = static_cast<SetupThemeMode>(57);
};

TEST_F(InitializeGameSystemTest, NewGameAsksForABasketPerStackABallAndTheProgressNumbers) {
    engine::World& world = StartGameNow();
    std::vector<int> stacks;
    for (engine::Entity request : All<SpawnBasketRequest>(world)) {
        stacks.push_back(request.Get<SpawnBasketRequest>().StackIndex);
        EXPECT_EQ(request.Get<SpawnBasketRequest>().Number, 0);
    }
    // The order counts as well: one request for each of the three stacks, from the lowest index
    // up.
    EXPECT_EQ(stacks, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Count<SpawnBallRequest>(world), 1);
    // The ball of a new game comes without preset numbers.
    EXPECT_EQ(Count<SpecifiedBallNumbersComponent>(world), 0);
    EXPECT_EQ(Count<UpdateProgressBarRequest>(world), 1);
    EXPECT_EQ(Count<LoadGameRequest>(world), 0);
}

TEST_F(InitializeGameSystemTest, EveryGameGetsScoreStateTheConstraintAndTheThemeRequest) {
    engine::World& world = StartGameNow();
    const auto highNumbers = All<HighNumberInGameComponent>(world);
    ASSERT_EQ(highNumbers.size(), 1u);
    EXPECT_EQ(highNumbers[0].Get<HighNumberInGameComponent>().Number, 0);
    const auto scores = All<AddScoreRequest>(world);
    ASSERT_EQ(scores.size(), 1u);
    // The request adds nothing: value and multiplier are both 0, so a new game's score isn't
    // changed by it.
    EXPECT_EQ(scores[0].Get<AddScoreRequest>().Value, 0);
    EXPECT_EQ(scores[0].Get<AddScoreRequest>().AddMultiplier, 0);
    const auto themes = All<SetupCurrentThemeRequest>(world);
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(themes[0].Get<SetupCurrentThemeRequest>().SetupThemeMode, kGameStartTheme);
    const auto constraints = All<ConstraintTag>(world);
    ASSERT_EQ(constraints.size(), 1u);
    // The link in the scene and the tag must meet on the same entity, or systems that start from
    // either side would work on different ones.
    EXPECT_EQ(SceneContext->Constraint->Entity(), constraints[0]);
}

TEST_F(InitializeGameSystemTest, NewGameClearsTheProgressBarToOneEmptyPoint) {
    Start();
    Frames(1);
    // Each call adds a point, so two calls turn one point into three and give the new game
    // something to clear.
    Bar->FillLastPointAndAddNew();
    Bar->FillLastPointAndAddNew();
    ASSERT_EQ(ProgressPoints(), 3);
    Startup->SetIsGameProcessing(true);
    EXPECT_EQ(ProgressPoints(), 1);
    EXPECT_EQ(Bar->GetProgress(), 0);
}

TEST_F(InitializeGameSystemTest, SavedGameIsAskedForInsteadOfANewField) {
    // A save that exists before the game starts is enough to choose the loading path.
    SaveProvider(DataFolder()).Save(SaveData{{{2, 4}, {}, {8}}, 50, 2, 4, 2});
    Start();
    Frames(1);
    Bar->FillLastPointAndAddNew();
    Startup->SetIsGameProcessing(true);
    engine::World& world = *Startup->InGameWorld();
    EXPECT_EQ(Count<LoadGameRequest>(world), 1);
    EXPECT_EQ(Count<SpawnBasketRequest>(world), 0);
    EXPECT_EQ(Count<SpawnBallRequest>(world), 0);
    EXPECT_EQ(Count<UpdateProgressBarRequest>(world), 0);
    // One fill before the start made two points, and both are still there: the loading path leaves
    // the bar as it found it.
    EXPECT_EQ(ProgressPoints(), 2);
    // From here on the expectations are those of a new game too: these steps don't depend on a
    // save.
    EXPECT_EQ(Count<ConstraintTag>(world), 1);
    EXPECT_EQ(Count<HighNumberInGameComponent>(world), 1);
    EXPECT_EQ(Count<AddScoreRequest>(world), 1);
    EXPECT_EQ(Count<SetupCurrentThemeRequest>(world), 1);
}

TEST_F(InitializeGameSystemTest, EachGameBindsTheConstraintToItsOwnWorld) {
    engine::World& first = StartGameNow();
    const engine::Entity firstBinding = SceneContext->Constraint->Entity();
    Startup->SetIsGameProcessing(false);
    Startup->SetIsGameProcessing(true);
    engine::World& second = *Startup->InGameWorld();
    // The constraint is a scene object that outlives each game, while the entity it was bound to
    // dies with its world. Every start therefore has to bind it again.
    EXPECT_FALSE(firstBinding.IsAlive());
    EXPECT_EQ(SceneContext->Constraint->Entity().GetWorld(), &second);
    EXPECT_NE(&first, &second);
}

TEST_F(InitializeGameSystemTest, TheDragHintRunsFromTheGameStart) {
    StartGameNow();
    Seconds(0.5f);
    const engine::Image& finger = *InGameScreen->TutorialFinger->finger;
    EXPECT_GT(finger.Color.a, 0.5f);
}

// Expected joins the mode and the theme index, so dark mode with background 1 gives
// DarkBrakeLine1.
struct BrakeLineCase {
    const char* Name;
    bool IsFlashlightOn;
    int BackgroundTheme;
    const char* Expected;
};

class AnimateGameStartTest : public FrameFixture,
                             public ::testing::WithParamInterface<BrakeLineCase> {};

TEST_P(AnimateGameStartTest, ThemedBrakeLineSlidesIntoViewInOneSecond) {
    Settings().SetIsFlashlightOn(GetParam().IsFlashlightOn);
    StoreThemeIndex(Settings(), ThemeSlot::Background, GetParam().BackgroundTheme);
    Start();
    Frames(1);
    Startup->SetIsGameProcessing(true);
    // The game's first theme run rebuilds the line the menu's theme run had put there.
    Frames(1);
    // A single child shows that the menu's line was replaced and no second one was put beside it.
    ASSERT_EQ(BrakeLine->ChildCount(), 1);
    EXPECT_EQ(BrakeLine->GetChild(0).Object().Name(), GetParam().Expected);
    Seconds(0.5f);
    const float halfway = BrakeLine->Position().y;
    // Strict bounds on both sides show that the line is on its way halfway through, neither still
    // at its start nor already in place.
    EXPECT_GT(halfway, -50.0f);
    EXPECT_LT(halfway, AnimateGameStartSystem::kBrakeLineY);
    // Together with the first half second this makes 1.1 seconds, a little past the end of the
    // slide, so the final height can be compared closely.
    Seconds(0.6f);
    EXPECT_NEAR(BrakeLine->Position().y, AnimateGameStartSystem::kBrakeLineY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimateGameStartTest,
                         ::testing::Values(BrakeLineCase{"Light", false, 0, "LightBrakeLine0"},
                                           BrakeLineCase{"DarkSecondTheme", true, 1,
                                                         "DarkBrakeLine1"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace game
