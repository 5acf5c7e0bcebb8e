/*
 * Checks that the theme stored for each slot is what the scene shows, at start, after a switch of
 * dark mode and after a request during play. The expectation helpers each cover what one slot
 * controls, and they read the expected values from the theme itself. Tests put different themes
 * into different slots, so that a slot read in place of another gives a wrong colour or prefab.
 * Choices stored before StartAtMenu stand for an earlier run; later ones need a
 * SetupCurrentThemeRequest to take effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/cloth.h"
#include "game/records/basket_records.h"
#include "game/services/basket_number_color.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "game/ui/battle_pass.h"
#include "game/ui/in_game.h"
#include "game/ui/progress_bar.h"
#include "tests/game/themes/themes_fixture.h"

namespace game {
namespace {

class SetupCurrentThemeTest : public ThemesFixture {
protected:
    // Covers the camera, the vignette and the scenery, which follow the Background slot.
    void ExpectBackgroundOf(int theme, bool dark) {
        const ThemeColors colors = Colors(theme, dark);
        ExpectColor(Camera().BackgroundColor, colors.BackgroundColor);
        ExpectColor(Canvas().Vignette->Color, colors.VignetteColor);
        // A theme may have no scenery prefab for the mode; the expected names are then an empty
        // string.
        const engine::PrefabPtr scenery =
            ThemeAt(theme).GetAssetsByFlashlightFlag(dark).BackgroundPrefab;
        EXPECT_EQ(ChildNames(*SceneContext->BackgroundContainer),
                  scenery ? scenery->Name() : std::string());
    }
    // Text colours belong to the Background slot too, so callers pass that slot's theme. The
    // labels are spread over canvas, menu, game, shop and theme window to show that the change
    // reaches each of them.
    void ExpectTextOf(int theme, bool dark) {
        const engine::Color text = Colors(theme, dark).TextColor;
        ExpectColor(Canvas().HighScoreLabel->Color, text, false);
        ExpectColor(TheMenu().StartGameLabel->Color, text, false);
        ExpectColor(TheInGame().Score->Color, text, false);
        ExpectColor(TheShop().ThemeLabel->Color, text, false);
        ExpectColor(Window().Asset(ThemeSlot::Ball).NameLabel->Color, text, false);
    }
    // Takes the theme of the Accent slot, which may differ from the one that colours the texts.
    void ExpectAccentOf(int theme, bool dark) {
        const engine::Color accent = Colors(theme, dark).AccentColor;
        ExpectColor(TheInGame().ProgressBar->CurrentNumberBackground->Color, accent, false);
        ExpectColor(TheInGame().GetBattlePassItemWindow->Rays->Color, accent, false);
        ExpectColor(Canvas().BattlePass->FillLine->Color, accent, false);
    }
};

TEST_F(SetupCurrentThemeTest, TheStoredSlotsDressTheSceneAtStart) {
    // As after a restart: the choices of the last run are in the store.
    StoreThemeIndex(Settings(), ThemeSlot::Background, 3);
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 2);
    StoreThemeIndex(Settings(), ThemeSlot::Ball, 1);
    StartAtMenu();
    ExpectBackgroundOf(3, false);
    ExpectTextOf(3, false);
    ExpectAccentOf(2, false);
    EXPECT_EQ(ChildNames(*SceneContext->MissThrowsBallContainer), ThemeAt(1).BallPrefab->Name());
    // The brake line has no slot of its own here: it comes from theme 3, the one stored for the
    // background.
    EXPECT_EQ(ChildNames(*SceneContext->BrakeLine),
              ThemeAt(3).WithoutFlashlight.BrakeLinePrefab->Name());
}

// The drawer has to be ready before it is shown: inactive, but with its points already made, so
// that positions can be set on it at once.
TEST_F(SetupCurrentThemeTest, AFreshTrajectoryDrawerWaitsInactiveWithEveryPoint) {
    StoreThemeIndex(Settings(), ThemeSlot::Trajectory, 3);
    StartAtMenu();
    TrajectoryBase* drawer = SceneContext->trajectory.Get();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->Object().Name(), ThemeAt(3).WithoutFlashlight.TrajectoryPrefab->Name());
    EXPECT_FALSE(drawer->Object().ActiveSelf());
    // A game start makes a new one, which does not show before aiming either.
    StartGame();
    ASSERT_NE(SceneContext->trajectory.Get(), drawer);
    EXPECT_FALSE(SceneContext->trajectory->Object().ActiveSelf());
    // Indices 0 to points - 1 are accepted and points itself throws, which fixes the number of
    // points at exactly TrajectoryLength.
    const int points = StaticData->GameStaticData.TrajectoryLength;
    for (int i = 0; i < points; ++i) {
        SceneContext->trajectory->SetPointPosition(i, engine::Vector3(0.0f));
    }
    EXPECT_THROW(SceneContext->trajectory->SetPointPosition(points, engine::Vector3(0.0f)),
                 std::out_of_range);
}

// Background and accent use themes 1 and 4, so each must switch to the dark set of its own theme.
// The second click shows that the way back restores the light colours and the stored flag.
TEST_F(SetupCurrentThemeTest, DarkModeFlipsEveryColourSetAndBack) {
    StoreThemeIndex(Settings(), ThemeSlot::Background, 1);
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 4);
    StartAtMenu();
    Click(*TheMenu().FlashlightToggle);
    // Colours are compared after half a second so that a gradual change has ended.
    Seconds(0.5f);
    EXPECT_TRUE(Settings().IsFlashlightOn());
    ExpectBackgroundOf(1, true);
    ExpectTextOf(1, true);
    ExpectAccentOf(4, true);
    Click(*TheMenu().FlashlightToggle);
    Seconds(0.5f);
    EXPECT_FALSE(Settings().IsFlashlightOn());
    ExpectBackgroundOf(1, false);
    ExpectTextOf(1, false);
    ExpectAccentOf(4, false);
}

// No slot is stored, so theme 0 is expected, in its dark colours from the first look, and the
// toggle must agree with the setting.
TEST_F(SetupCurrentThemeTest, TheStoredDarkModeIsRestoredAtStart) {
    Settings().SetIsFlashlightOn(true);
    StartAtMenu();
    EXPECT_TRUE(TheMenu().FlashlightToggle->IsOn());
    ExpectBackgroundOf(0, true);
    ExpectTextOf(0, true);
}

TEST_F(SetupCurrentThemeTest, ModelsOfBallsAndBasketsInPlayAreReplaced) {
    StartAtMenu();
    StartGame();
    engine::World& game = *Startup->InGameWorld();
    StoreThemeIndex(Settings(), ThemeSlot::Ball, 2);
    StoreThemeIndex(Settings(), ThemeSlot::BasketShield, 3);
    StoreThemeIndex(Settings(), ThemeSlot::BasketRing, 4);
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 1);
    // The modes are flags joined into one request. It goes to the game's world, where the balls
    // and baskets are entities.
    engine::WorldExtensions::NewEntityWith(
        game, SetupCurrentThemeRequest{SetupThemeMode::Balls | SetupThemeMode::Baskets |
                                       SetupThemeMode::Colors});
    // Two frames let the request be handled and the replaced models be gone before the children
    // are counted.
    Frames(2);
    int balls = 0;
    for (engine::Entity ball : game.GetFilter<BallTag, BallMeshLink>()) {
        EXPECT_EQ(ball.Get<BallMeshLink>().Mesh->Name(), ThemeAt(2).BallPrefab->Name());
        // The old model left at the end of the frame; one model remains.
        const engine::Transform& parent = *ball.Get<BallMeshLink>().Mesh->GetTransform().Parent();
        int models = 0;
        for (int i = 0; i < parent.ChildCount(); ++i) {
            models += parent.GetChild(i).Object().Name().find("Ball") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(models, 1) << ChildNames(parent);
        ++balls;
    }
    // A filter that finds nothing would skip the loop and its checks, so the count proves that
    // balls were examined. The basket count below does the same.
    EXPECT_EQ(balls, 2);
    int baskets = 0;
    // Basket numbers do not use the accent itself but a colour derived from it.
    const engine::Color numbers = BasketNumberColor(Colors(1, false).AccentColor);
    for (engine::Entity basket : game.GetFilter<BasketTag>()) {
        const auto& meshes = basket.Get<BasketMeshesLink>();
        EXPECT_EQ(meshes.ShieldMesh->Name(), ThemeAt(3).ShieldPrefab->Name());
        EXPECT_EQ(meshes.CartMesh->Name(), ThemeAt(4).CartPrefab->Name());
        // Without this check two null pointers would compare equal below and a lost net would
        // pass.
        ASSERT_NE(meshes.NetCloth.Get(), nullptr);
        // The link has to name the cloth inside the new cart, as the old cart's cloth went away
        // with its model.
        EXPECT_TRUE(meshes.CartMesh->GetComponentInChildren<engine::Cloth>(true) ==
                    meshes.NetCloth.Get());
        ExpectColor(basket.Get<BasketReferencesComponent>().NumberLabel->Color, numbers);
        ++baskets;
    }
    EXPECT_EQ(baskets, StaticData->GameStaticData.StacksCount);
    EXPECT_EQ(ChildNames(*SceneContext->MissThrowsBallContainer), ThemeAt(2).BallPrefab->Name());
}

// A request with default values selects no part of the look. Another background is stored first,
// so any dressing done anyway would change the camera colour.
TEST_F(SetupCurrentThemeTest, ModeNoneOnlyConsumesTheRequest) {
    StartAtMenu();
    const engine::Color before = Camera().BackgroundColor;
    StoreThemeIndex(Settings(), ThemeSlot::Background, 2);
    engine::WorldExtensions::NewEntityWith(AppWorld(), SetupCurrentThemeRequest{});
    Seconds(0.3f);
    EXPECT_EQ(Count<SetupCurrentThemeRequest>(AppWorld()), 0);
    ExpectColor(Camera().BackgroundColor, before);
}

}  // namespace
}  // namespace game
