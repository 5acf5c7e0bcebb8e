#include "game/content/screen_finish.h"

#include "engine/scene/scene_object.h"
#include "game/content/ui_anchors.h"
#include "game/ui/finish.h"

namespace game {
namespace {

using engine::Vector2;

// A dimmed full-screen panel.
engine::Transform& Panel(UiBuilder& ui, engine::Transform& parent, const char* name) {
    engine::SceneObject& panel = ui.Fill(name, parent);
    ui.Backdrop("Dim", panel.GetTransform(), ui.Palette().Text.WithAlpha(0.35f));
    return panel.GetTransform();
}

engine::Transform& Card(UiBuilder& ui, engine::Transform& panel, Vector2 size) {
    return ui.Card("Card", panel, {kCentre, {0, 0}, size}).GetTransform();
}

void AddScore(UiBuilder& ui, engine::Transform& card, const char* title,
              engine::Ref<engine::Label>& score) {
    ui.Text("Title", card, {kTop, {0, -80}, {800, 80}}, title, 64.0f, true);
    ui.Text("Score Caption", card, {kTop, {0, -190}, {800, 56}}, "SCORE", 48.0f, true).Color =
        ui.Palette().Muted;
    score = ui.Text("Score Label", card, {kTop, {0, -245}, {800, 150}}, "0", 130.0f, true);
}

void AddOfferPanel(UiBuilder& ui, engine::Transform& parent, Finish& finish) {
    engine::Transform& panel = Panel(ui, parent, "With AD Panel");
    engine::Transform& card = Card(ui, panel, {860, 1240});
    AddScore(ui, card, "OUT OF THROWS", finish.WithADScoreLabel);
    ui.Circle("Progress Track", card, {kCentre, {0, -40}, {300, 300}},
              ui.Palette().Text.WithAlpha(0.08f), 22.0f);
    finish.Progress =
        ui.Circle("Progress", card, {kCentre, {0, -40}, {300, 300}}, ui.Palette().Accent, 22.0f);
    finish.Progress->FillAmount = -1.0f;
    ui.Text("Offer", card, {kCentre, {0, -40}, {260, 130}}, "KEEP\nPLAYING?", 48.0f, true);
    finish.ContinueButton =
        ui.PillButton("Continue Button", card, {kBottom, {0, 190}, {600, 140}}, "CONTINUE \u25B6",
                      ui.Palette().Accent, ui.Palette().Panel);
    finish.NoThanksButton =
        ui.PillButton("No Thanks Button", card, {kBottom, {0, 50}, {600, 110}}, "NO THANKS",
                      ui.Palette().Text.WithAlpha(0.08f), ui.Palette().Text);
    finish.WithADOnOffToggle = ui.ScreenSwitch("With AD On Off Toggle", panel);
}

void AddPlainPanel(UiBuilder& ui, engine::Transform& parent, Finish& finish) {
    engine::Transform& panel = Panel(ui, parent, "Without AD Panel");
    engine::Transform& card = Card(ui, panel, {860, 820});
    AddScore(ui, card, "FIELD IS FULL", finish.WithoutADScoreLabel);
    finish.WithoutADContinueButton =
        ui.PillButton("Without AD Continue Button", card, {kBottom, {0, 70}, {600, 140}},
                      "CONTINUE", ui.Palette().Accent, ui.Palette().Panel);
    finish.WithoutADOnOffToggle = ui.ScreenSwitch("Without AD On Off Toggle", panel);
}

}  // namespace

void BuildFinishScreen(UiBuilder& ui, engine::Transform& parent, CanvasContext& canvas) {
    engine::SceneObject& screen = ui.Fill("Finish", parent);
    auto& finish = screen.AddComponent<Finish>();
    AddOfferPanel(ui, screen.GetTransform(), finish);
    AddPlainPanel(ui, screen.GetTransform(), finish);
    canvas.Finish = finish;
}

}  // namespace game
