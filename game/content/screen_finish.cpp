/*
 * Builds the two panels that can end a game, one with an offer to go on and one without, as
 * children of a single Finish object. Both get the same score block from AddScore, and each has
 * its own screen switch, so Finish can show either alone. The buttons are only stored in Finish
 * here, with no click handlers attached. The menu's high score label must be in the canvas context
 * before this runs, because the score blocks take it as their source.
 */
#include "game/content/screen_finish.h"

#include "engine/scene/scene_object.h"
#include "game/content/scene_label_mirror.h"
#include "game/content/ui_anchors.h"
#include "game/ui/finish.h"

namespace game {
namespace {

using engine::Vector2;

// A dimmed full-screen panel.
engine::Transform& Panel(UiBuilder& ui, engine::Transform& parent, const char* name) {
    // The dim layer is made before the card so that it lies behind it, and it catches taps that
    // miss the card.
    engine::SceneObject& panel = ui.Fill(name, parent);
    ui.Backdrop("Dim", panel.GetTransform(), ui.Palette().Text.WithAlpha(0.35f));
    return panel.GetTransform();
}

engine::Transform& Card(UiBuilder& ui, engine::Transform& panel, Vector2 size) {
    return ui.Card("Card", panel, {kCentre, {0, 0}, size}).GetTransform();
}

// Fills the top of either card, down to 405 + 64 = 469 below its upper edge, and stores the label
// for the score in the Ref passed in, so each panel keeps its own.
void AddScore(UiBuilder& ui, engine::Transform& card, const char* title,
              engine::Ref<engine::Label>& score, const CanvasContext& canvas) {
    ui.Text("Title", card, {kTop, {0, -80}, {800, 80}}, title, 64.0f, true);
    ui.Text("Score Caption", card, {kTop, {0, -190}, {800, 56}}, "SCORE", 48.0f, true).Color =
        ui.Palette().Muted;
    score = ui.Text("Score Label", card, {kTop, {0, -245}, {800, 150}}, "0", 130.0f, true);
    // Value and caption are 300 wide and centred 160 to either side of the middle, so each ends 10
    // short of it. Aligned towards each other they stay 20 apart, and a longer number grows
    // outwards.
    engine::Label& best =
        ui.Text("Best Label", card, {kTop, {160, -405}, {300, 64}}, "0", 56.0f, true);
    best.Horizontal = engine::HorizontalAlign::Left;
    best.Color = ui.Palette().Accent;
    engine::Label& caption =
        ui.Text("Best Caption", card, {kTop, {-160, -405}, {300, 64}}, "BEST", 48.0f, true);
    caption.Horizontal = engine::HorizontalAlign::Right;
    caption.Color = ui.Palette().Muted;
    // The high score is written on the menu's label; the cards show the same number.
    auto& mirror = best.Object().AddComponent<SceneLabelMirror>();
    mirror.Source = canvas.HighScoreLabel;
    mirror.Target = best;
}

void AddOfferPanel(UiBuilder& ui, engine::Transform& parent, Finish& finish,
                   const CanvasContext& canvas) {
    engine::Transform& panel = Panel(ui, parent, "With AD Panel");
    // On this 1240 high card the ring spans 510 to 810 from the top, below the score block that
    // ends at 469 and above the Continue button that starts at 910.
    engine::Transform& card = Card(ui, panel, {860, 1240});
    AddScore(ui, card, "OUT OF THROWS", finish.WithADScoreLabel, canvas);
    ui.Circle("Progress Track", card, {kCentre, {0, -40}, {300, 300}},
              ui.Palette().Text.WithAlpha(0.08f), 22.0f);
    // Has the place, size and thickness of the faint track and is made after it, so the coloured
    // part covers the track exactly.
    finish.Progress =
        ui.Circle("Progress", card, {kCentre, {0, -40}, {300, 300}}, ui.Palette().Accent, 22.0f);
    finish.Progress->FillAmount = -1.0f;
    // Inside the ring, clear of it.
    ui.Text("Offer", card, {kCentre, {0, -40}, {240, 130}}, "KEEP\nPLAYING?", 44.0f, true);
    finish.ContinueButton =
        ui.PillButton("Continue Button", card, {kBottom, {0, 190}, {600, 140}}, "CONTINUE \u25B6",
                      ui.Palette().Accent, ui.Palette().Panel);
    // Reaches from 50 to 160 above the card's bottom, 30 below the Continue button, which starts
    // at 190.
    finish.NoThanksButton =
        ui.PillButton("No Thanks Button", card, {kBottom, {0, 50}, {600, 110}}, "NO THANKS",
                      ui.Palette().Text.WithAlpha(0.08f), ui.Palette().Text);
    // Controls this panel and not the whole screen: the Finish component sits on the parent object
    // and stays active when the panel is hidden.
    finish.WithADOnOffToggle = ui.ScreenSwitch("With AD On Off Toggle", panel);
}

void AddPlainPanel(UiBuilder& ui, engine::Transform& parent, Finish& finish,
                   const CanvasContext& canvas) {
    engine::Transform& panel = Panel(ui, parent, "Without AD Panel");
    // The lower card has no ring: the score block ends at 469 and the button starts at 760 - 200 =
    // 560 from the top.
    engine::Transform& card = Card(ui, panel, {860, 760});
    AddScore(ui, card, "FIELD IS FULL", finish.WithoutADScoreLabel, canvas);
    finish.WithoutADContinueButton =
        ui.PillButton("Without AD Continue Button", card, {kBottom, {0, 60}, {600, 140}},
                      "BACK TO MENU", ui.Palette().Accent, ui.Palette().Panel);
    finish.WithoutADOnOffToggle = ui.ScreenSwitch("Without AD On Off Toggle", panel);
}

}  // namespace

// The component is added before the panels because both helpers write their labels, buttons and
// toggles into it.
void BuildFinishScreen(UiBuilder& ui, engine::Transform& parent, CanvasContext& canvas) {
    engine::SceneObject& screen = ui.Fill("Finish", parent);
    auto& finish = screen.AddComponent<Finish>();
    AddOfferPanel(ui, screen.GetTransform(), finish, canvas);
    AddPlainPanel(ui, screen.GetTransform(), finish, canvas);
    canvas.Finish = finish;
}

}  // namespace game
