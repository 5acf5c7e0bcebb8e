/*
 * Lays out the menu and hands out its controls: buttons and switches go into Menu, while the score
 * labels and the reward track go straight into the canvas context. The helpers place their parts
 * at fixed offsets from the top or bottom edge of one root, so the space between the two groups
 * absorbs differences in screen height. No click is wired here; the shop and records builders
 * later reach their buttons through canvas.Menu, which therefore has to be set before they run.
 */
#include "game/content/screen_menu.h"

#include "engine/scene/scene_object.h"
#include "game/content/scene_textures.h"
#include "game/content/screen_battle_pass.h"
#include "game/content/ui_anchors.h"
#include "game/ui/active_gradient_text.h"
#include "game/ui/menu.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kSmallButton{130.0f, 130.0f};
constexpr Vector2 kRowButton{150.0f, 150.0f};

void AddTopBar(UiBuilder& ui, engine::Transform& at, Menu& menu, CanvasContext& canvas) {
    menu.SoundToggle =
        ui.GlyphToggle("Sound Toggle", at, {kTopRight, {-50, -50}, kSmallButton}, "\u266A");
    ui.Text("Best Caption", at, {kTop, {0, -52}, {400, 56}}, "BEST", 48.0f, true).Color =
        ui.Palette().Muted;
    canvas.HighScoreLabel =
        ui.Text("High Score Label", at, {kTop, {0, -104}, {400, 90}}, "0", 80.0f, true);
}

// The lines are stacked by hand: the title runs from 225 to 385 below the top, the subtitle to
// 455, and the reward track starts at 470. Changing a height means moving what follows.
void AddTitle(UiBuilder& ui, engine::Transform& at) {
    ui.Text("Title", at, {kTop, {0, -225}, {1040, 160}}, "POWERHOOP", 118.0f, true).Color =
        ui.Palette().Accent;
    ui.Text("Subtitle", at, {kTop, {0, -385}, {1000, 70}}, "SHOOT. STACK. DOUBLE.", 52.0f, true);
}

void AddStart(UiBuilder& ui, engine::Transform& at, Menu& menu, CanvasContext& canvas) {
    engine::Label& saved =
        ui.Text("Current Score Label", at, {kBottom, {0, 740}, {600, 80}}, "0", 68.0f, true);
    // The caption is a child of the score label, so it moves and hides with it. Its offset of 56
    // equals its own height, which puts it just above the label's top edge.
    ui.Text("Saved Caption", saved.GetTransform(), {kTop, {0, 56}, {600, 56}}, "SAVED GAME", 48.0f,
            true)
        .Color = ui.Palette().Muted;
    canvas.CurrentScoreLabel = saved;

    menu.StartGameButton = ui.PillButton("Start Game Button", at, {kBottom, {0, 480}, {240, 240}},
                                         "\u25B6", ui.Palette().Accent, ui.Palette().Panel);
    menu.StartGameButton->Object().GetComponentInChildren<engine::Label>(true)->FontSize = 110.0f;
    menu.StartGameLabel =
        ui.Text("Start Game Label", at, {kBottom, {0, 380}, {900, 76}}, "TAP TO PLAY", 60.0f, true);
    menu.StartGameLabel->Object().AddComponent<ActiveGradientText>();
    // Level with the start button: the middles lie at 540 + 120 / 2 = 600 and 480 + 240 / 2 = 600.
    menu.ReloadGameButton =
        ui.GlyphButton("Reload Game Button", at, {kBottom, {250, 540}, {120, 120}}, "\u21BB");
}

void AddSettings(UiBuilder& ui, engine::Transform& at, Menu& menu) {
    // Centres 262 either side of the middle and widths of 480 leave 262 - 240 = 22 per side, a gap
    // of 44 between the switches.
    menu.FlashlightToggle =
        ui.Switch("Flashlight Toggle", at, {kBottom, {-262, 245}, {480, 96}}, "DARK MODE");
    menu.VibrationToggle =
        ui.Switch("Vibration Toggle", at, {kBottom, {262, 245}, {480, 96}}, "VIBRATION");
}

void AddScreenButtons(UiBuilder& ui, engine::Transform& at, Menu& menu) {
    // The row reaches up to 50 + 150 = 200 and so stays below the switches, which begin at 245.
    menu.ChallengesButton =
        ui.GlyphButton("Challenges Button", at, {kBottom, {-260, 50}, kRowButton}, "\u2691");
    menu.ShopButton =
        ui.IconButton("Shop Button", at, {kBottom, {0, 50}, kRowButton}, SceneTextures::Bag());
    menu.LeaderboardsButton = ui.IconButton(
        "Leaderboards Button", at, {kBottom, {260, 50}, kRowButton}, SceneTextures::Podium());
}

}  // namespace

void BuildMenuScreen(UiBuilder& ui, engine::Transform& parent, const StaticDataProvider& data,
                     CanvasContext& canvas) {
    engine::SceneObject& screen = ui.Fill("Menu", parent);
    auto& menu = screen.AddComponent<Menu>();
    engine::Transform& at = screen.GetTransform();
    AddTopBar(ui, at, menu, canvas);
    AddTitle(ui, at);
    canvas.BattlePass = BuildBattlePass(ui, at, {kTop, {0, -470}, {1080, 230}}, data.ThemesLibrary);
    AddStart(ui, at, menu, canvas);
    AddSettings(ui, at, menu);
    AddScreenButtons(ui, at, menu);
    menu.OnOffToggle = ui.ScreenSwitch("Menu On Off Toggle", at);
    canvas.Menu = menu;
}

}  // namespace game
