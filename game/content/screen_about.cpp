/*
 * Assembles the about screen from builder parts and hands the pieces that change or react to the
 * AboutScreen component. The list is made first, one row per licence, then the licence window as a
 * later child of the same screen, so that it covers the list. Each of the two has its own back
 * button and its own screen switch, so closing the window returns to the list.
 */
#include "game/content/screen_about.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/scene_camera_color.h"
#include "game/content/scene_textures.h"
#include "game/content/ui_anchors.h"
#include "game/ui/about_screen.h"
#include "game/ui/menu.h"

namespace game {
namespace {

using engine::Vector2;

constexpr float kCaptionAlpha = 0.75f;
constexpr float kHeaderHeight = 220.0f;
// Rows are 120 high, so this step leaves a gap of 24 between them.
constexpr float kRowStep = 144.0f;

engine::Label& Caption(UiBuilder& ui, engine::Transform& at, const UiPlace& place,
                       const std::string& text, float fontSize, bool bold = true) {
    engine::Label& label = ui.Text("Caption", at, place, text, fontSize, bold);
    label.Color = ui.Palette().Text.WithAlpha(kCaptionAlpha);
    return label;
}

// An opaque box in the theme's background colour.
engine::BoxShape& Ground(engine::BoxShape& box) {
    box.Object().AddComponent<SceneCameraColor>();
    return box;
}

// The title label is handed out only on request: the licence window starts with an empty title and
// stores the label in AboutScreen, while the about screen's own title is fixed.
engine::Button& AddHeader(UiBuilder& ui, engine::Transform& at, const std::string& title,
                          engine::Ref<engine::Label>* titleLabel = nullptr) {
    engine::Button& back = ui.IconButton("Back Button", at, {kTopLeft, {50, -50}, {120, 120}},
                                         SceneTextures::BackArrow());
    engine::Label& label = ui.Text("Title", at, {kTop, {0, -60}, {720, 100}}, title, 72.0f, true);
    if (titleLabel != nullptr) {
        *titleLabel = label;
    }
    return back;
}

void AddInfoCard(UiBuilder& ui, engine::Transform& at, const AboutInfo& info) {
    engine::Transform& card =
        ui.Card("Info Card", at, {kTop, {0, -210}, {960, 400}}).GetTransform();
    ui.Text("Name", card, {kTop, {0, -50}, {900, 110}}, "POWERHOOP", 96.0f, true);
    // Without a version the line stays blank instead of showing the bare word.
    Caption(ui, card, {kTop, {0, -165}, {900, 60}},
            info.Version.empty() ? "" : "VERSION " + info.Version, 48.0f);
    Caption(ui, card, {kTop, {0, -250}, {900, 110}},
            "Made with these free libraries and fonts.\nTap one to read its licence.", 40.0f,
            false);
}

// Rows are placed by index from the top: row 0 at -720, row 2 at -720 - 288 = -1008. The button
// sits on the card itself, and the labels let taps through, so the whole row reacts.
engine::Button& AddRow(UiBuilder& ui, engine::Transform& at, const std::string& name, int index) {
    engine::BoxShape& row = ui.Card(
        name + " Row", at, {kTop, {0, -720.0f - kRowStep * static_cast<float>(index)}, {960, 120}});
    engine::Label& label =
        ui.Text("Name Label", row.GetTransform(), {kLeft, {50, 0}, {760, 70}}, name, 48.0f, true);
    label.Horizontal = engine::HorizontalAlign::Left;
    ui.Text("Chevron", row.GetTransform(), {kRight, {-40, 0}, {60, 100}}, "\u203A", 72.0f, true);
    return row.Object().AddComponent<engine::Button>();
}

// Full-screen over the about screen: the text scrolls under a header that stays.
void AddLicenceWindow(UiBuilder& ui, engine::Transform& parent, AboutScreen& about) {
    engine::SceneObject& window = ui.Fill("Licence Window", parent);
    engine::Transform& at = window.GetTransform();
    Ground(ui.Backdrop("Backdrop", at, engine::Color::White()));
    engine::SceneObject& viewport = ui.Node("Viewport", at, {kTop, {0, -kHeaderHeight}, {960, 0}});
    auto& area = *viewport.GetComponent<engine::RectTransform>();
    // Replaces the fixed height from Node with one that follows the parent. The pivot stays at the
    // top, 220 down, and the height is the parent's less 260: a 1920 high parent gives 1660, which
    // ends 40 above the bottom.
    area.AnchorMin = {0.5f, 0.0f};
    area.AnchorMax = {0.5f, 1.0f};
    area.SizeDelta = {960.0f, -kHeaderHeight - 40.0f};
    // The body label takes no raycasts, so this clear box receives the touches over the whole
    // viewport, also where there is no text.
    auto& catcher = viewport.AddComponent<engine::BoxShape>();
    catcher.Color = engine::Color::Clear();
    auto& text = viewport.AddComponent<ScrollingText>();
    text.Viewport = catcher;
    // The text is 920 wide in a viewport of 960, which keeps the right-hand 40 free for the thumb.
    text.Body = ui.Text("Body", viewport.GetTransform(), {kTopLeft, {0, 0}, {920, 0}}, "", 34.0f);
    text.Body->Horizontal = engine::HorizontalAlign::Left;
    text.Body->Vertical = engine::VerticalAlign::Top;
    text.Thumb = ui.Box("Thumb", viewport.GetTransform(), {kTopRight, {0, 0}, {10, 100}},
                        ui.Palette().Text.WithAlpha(0.35f), 5.0f)
                     .Object()
                     .GetComponent<engine::RectTransform>();
    about.LicenceText = text;
    // Must come after the viewport: later siblings draw on top, and this opaque box hides the text
    // that has scrolled up past the viewport's top.
    engine::BoxShape& header = Ground(
        ui.Box("Header", at, {kTop, {0, 0}, {1080, kHeaderHeight}}, engine::Color::White(), 0.0f));
    // The text scrolls away under this edge.
    ui.Box("Edge", header.GetTransform(), {kBottom, {0, 0}, {1080, 3}},
           ui.Palette().Text.WithAlpha(0.15f), 0.0f);
    engine::Button& back = AddHeader(ui, header.GetTransform(), "", &about.LicenceTitleLabel);
    engine::Toggle& onOff = ui.ScreenSwitch("Licence Window On Off Toggle", at);
    OpenWith(back, onOff, false);
    about.LicenceWindowToggle = onOff;
}

}  // namespace

void BuildAboutScreen(UiBuilder& ui, engine::Transform& parent, CanvasContext& canvas) {
    engine::SceneObject& screen = ui.Fill("About", parent);
    engine::Transform& at = screen.GetTransform();
    Ground(ui.Backdrop("Backdrop", at, engine::Color::White()));
    auto& about = screen.AddComponent<AboutScreen>();
    engine::Button& back = AddHeader(ui, at, "ABOUT");
    const AboutInfo* info = screen.GetScene().GetService<AboutInfo>();
    // Works on a copy, with a default AboutInfo when no service is registered, so the code below
    // needs no null case.
    const AboutInfo shown = info != nullptr ? *info : AboutInfo{};
    AddInfoCard(ui, at, shown);
    Caption(ui, at, {kTop, {0, -650}, {960, 56}}, "LICENCES", 44.0f).Horizontal =
        engine::HorizontalAlign::Left;
    for (std::size_t index = 0; index < shown.Licences.size(); ++index) {
        // Buttons are added in the order of the licences, so a button's index is also that of its
        // entry in about.Licences; keep both lists in step.
        about.LicenceButtons.emplace_back(
            AddRow(ui, at, shown.Licences[index].Name, static_cast<int>(index)));
    }
    about.Licences = shown.Licences;
    AddLicenceWindow(ui, at, about);
    engine::Toggle& onOff = ui.ScreenSwitch("About On Off Toggle", at);
    // The menu's button and the back button set the same toggle, one to on and the other to off.
    OpenWith(*canvas.Menu->ChallengesButton, onOff, true);
    OpenWith(back, onOff, false);
    canvas.About = about;
}

}  // namespace game
