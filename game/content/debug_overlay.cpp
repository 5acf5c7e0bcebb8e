/*
 * Builds the debug overlay on the game's canvas: a frame counter, a button that opens a panel, and
 * in the panel two columns of test buttons. The overlay is put together while inactive and
 * switched on at the end, so its components wake with their fields and children in place. The
 * buttons act long after the building is over, so their handlers hold Refs and test them on each
 * click. A reward is asked for with the same request entity that a goal posts.
 */
#include "game/content/debug_overlay.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/content/scene_ui_builder.h"
#include "game/content/ui_anchors.h"
#include "game/links/required_part.h"
#include "game/misc/set_battle_pass_number_force.h"
#include "game/misc/test_vibration_buttons.h"
#include "game/misc/true_fps.h"
#include "game/records/score_records.h"
#include "game/services/settings_provider.h"
#include "game/ui/battle_pass.h"
#include "game/ui/best_game_replay.h"

namespace game {
namespace {

// Shared by the haptics template and the reward buttons, so both columns keep the same rhythm: 84
// high plus a gap of 16 makes a step of 100.
constexpr engine::Vector2 kButtonSize{420.0f, 84.0f};
// The reward track's last step: every part unlocked.
constexpr int kEveryRewardStep = 11;

// The palette is captured by value because the template is kept by the haptics component and used
// apart from the builder that lent it.
engine::PrefabPtr DebugButtonTemplate(const UiPalette& palette) {
    return std::make_shared<const engine::Prefab>(
        "Debug Button", [palette](engine::SceneObject& root) {
            auto& rect = root.AddComponent<engine::RectTransform>();
            rect.SizeDelta = kButtonSize;
            auto& box = root.AddComponent<engine::BoxShape>();
            box.Color = palette.Text.WithAlpha(0.85f);
            // Half the height, 42, rounds the ends into full half circles.
            box.CornerRadius = kButtonSize.y / 2;
            root.AddComponent<engine::Button>();
            engine::SceneObject& text =
                root.GetScene().CreateObject("Caption", &root.GetTransform());
            text.AddComponent<engine::RectTransform>().SizeDelta = kButtonSize;
            auto& caption = text.AddComponent<engine::Label>();
            caption.FontSize = 36.0f;
            caption.Bold = true;
            caption.Color = palette.Panel;
            // Lets a press on the words reach the button's box instead of stopping at the caption.
            caption.RaycastTarget = false;
        });
}

// Lays its children out in a column from the top, one button height apart.
void Stack(engine::Transform& column) {
    // The row is the child's index, so the tops fall at 0, -100, -200 and so on. A child without a
    // RectTransform is left as it is but still uses up its row.
    for (int i = 0; i < column.ChildCount(); ++i) {
        if (auto* rect = column.GetChild(i).Object().GetComponent<engine::RectTransform>()) {
            rect->AnchorMin = rect->AnchorMax = rect->Pivot = kTop;
            rect->AnchoredPosition = {0.0f, -static_cast<float>(i) * (kButtonSize.y + 16.0f)};
        }
    }
}

// The caption serves both as the object's name and as its text. Rows follow the same step as
// Stack, so row 2 sits 200 below the column's top.
engine::Button& AddButton(UiBuilder& ui, engine::Transform& column, const std::string& caption,
                          int row) {
    return ui.PillButton(caption, column, {kTop, {0, -(kButtonSize.y + 16.0f) * row}, kButtonSize},
                         caption, ui.Palette().Text.WithAlpha(0.85f), ui.Palette().Panel);
}

void AddRewardControls(UiBuilder& ui, engine::Transform& column, const CanvasContext& canvas,
                       GameStartup& startup) {
    // Held as a Ref because it is looked at only on a click, when the track may be missing.
    const engine::Ref<BattlePass> track = canvas.BattlePass;
    int row = 0;
    // The two setters take rows 0 and 1, which leaves `row` at 2 for the button after the loop and
    // 3 for the last one.
    for (const auto& [caption, step] :
         {std::pair{"No rewards", -1}, std::pair{"Every reward", kEveryRewardStep}}) {
        engine::Button& button = AddButton(ui, column, caption, row++);
        // The setter lives on the button's own object, so the handler below reaches it through a
        // Ref to itself and does nothing once it is gone.
        auto& setter = button.Object().AddComponent<SetBattlePassNumberForce>();
        setter.Number = step;
        const engine::Ref<SetBattlePassNumberForce> self(&setter);
        button.Click.Subscribe([self, track] {
            if (self) {
                self->Set();
            }
            // Refreshed after the number is set, so that the track draws the new step rather than
            // the old one.
            if (track) {
                track->UpdateView();
            }
        });
    }
    // As a goal that raised a basket to the next reward number.
    const engine::Ref<GameStartup> game(&startup);
    AddButton(ui, column, "Reach next reward", row).Click.Subscribe([game] {
        // The world is looked up on each click, since games start and end while the overlay stays;
        // without a running game the click only logs a warning.
        engine::World* world = game ? game->InGameWorld() : nullptr;
        if (world == nullptr) {
            engine::Log::Warning("Reach next reward: no game is in progress");
            return;
        }
        // Turns the stored step into a basket number, a power of two: step -1 asks for 2, step 0
        // for 4 and step 3 for 32.
        const int next = 1 << (SceneSettings(game->GetScene()).BattlePassNumber() + 2);
        engine::WorldExtensions::NewEntityWith(*world, GetBattlePassItemRequest{next});
    });
    AddButton(ui, column, "Watch best game", row + 1).Click.Subscribe([game] {
        // The replay service may be absent altogether, which is treated like having no best game.
        auto* replay = game ? game->GetScene().GetService<BestGameReplay>() : nullptr;
        if (replay == nullptr || !replay->HasBestGame()) {
            engine::Log::Warning("Watch best game: none is kept, or this run cannot watch one");
            return;
        }
        replay->Watch();
    });
}

}  // namespace

void BuildDebugOverlay(engine::Scene& scene, GameSceneContext& context,
                       const StaticDataProvider& staticData, GameStartup& startup) {
    engine::Canvas& canvas = Required(context.Canvas.Canvas, "CanvasContext.Canvas");
    engine::Transform& root = canvas.GetTransform();
    // The colours come from the first theme whatever the player has chosen, so the library must
    // hold at least one.
    const ThemeColors colors = staticData.ThemesLibrary[0].WithoutFlashlight.Colors;
    engine::SceneObject& overlay = scene.CreateObject("Debug Overlay", &root);
    // Kept inactive while it is filled: TestVibrationButtons, for one, gets its ButtonPrefab only
    // after it has been added.
    overlay.SetActive(false);
    engine::SceneObject& switches = scene.CreateObject("Debug Switches", &overlay.GetTransform());
    UiBuilder ui(scene, UiPalette::From(colors), switches.GetTransform());
    engine::Transform& at = ui.Fill("Debug", overlay.GetTransform()).GetTransform();

    engine::Label& fps = ui.Text("FPS Counter", at, {kTop, {0, -8}, {300, 44}}, "", 34.0f, true);
    fps.Object().AddComponent<TrueFPS>();

    engine::SceneObject& panel = ui.Fill("Debug Panel", at);
    ui.Backdrop("Dim", panel.GetTransform(), colors.TextColor.WithAlpha(0.5f));
    // The columns are 420 wide and stand 230 to either side of the middle, which leaves a gap of
    // 40 between them.
    engine::Transform& haptics =
        ui.Node("Haptics Buttons", panel.GetTransform(), {kTop, {-230, -160}, {420, 1300}})
            .GetTransform();
    auto& buttons = haptics.Object().AddComponent<TestVibrationButtons>();
    buttons.ButtonPrefab = DebugButtonTemplate(ui.Palette());
    engine::Transform& rewards =
        ui.Node("Reward Buttons", panel.GetTransform(), {kTop, {230, -160}, {420, 500}})
            .GetTransform();
    AddRewardControls(ui, rewards, context.Canvas, startup);
    engine::Toggle& shown = ui.ScreenSwitch("Debug Panel On Off Toggle", panel.GetTransform());
    const engine::Ref<engine::Toggle> toggle(&shown);
    // The button flips the toggle instead of touching the panel, so the toggle stays the one place
    // that knows whether the panel is shown.
    ui.GlyphButton("Debug Button", at, {{1.0f, 0.0f}, {-20, 20}, {90, 90}}, "D")
        .Click.Subscribe([toggle] {
            if (toggle) {
                toggle->SetState(!toggle->IsOn());
            }
        });
    // The switches wake last, so the panel has woken before its switch hides it.
    switches.GetTransform().SetAsLastSibling();
    // Only now that everything is built and the switches are last in order may the whole tree
    // wake.
    overlay.SetActive(true);
    // Laid out after the waking because the haptics buttons are not created in this function: they
    // come from TestVibrationButtons, and the column has nothing to arrange until they exist.
    Stack(haptics);
}

}  // namespace game
