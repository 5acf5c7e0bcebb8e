/*
 * Turns short descriptions of widgets into scene objects. Node and Fill make the rectangles; Text,
 * Box, Picture and Circle put one graphic on a Node; cards, buttons and toggles combine these with
 * shadows and input components. Colours come from the palette copied into the builder, unless the
 * caller passes one. The builder keeps no record of what it made, so the returned reference is
 * what a caller uses to adjust or wire a widget.
 */
#include "game/content/scene_ui_builder.h"

#include <algorithm>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/shadow.h"
#include "engine/ui/window_fill.h"
#include "game/content/scene_toggle_look.h"
#include "game/ui/screen_toggle_animator.h"

namespace game {
namespace {

constexpr float kShadowDrop = -8.0f;
// The knob's centre sits this far either side of the track's centre.
constexpr float kSwitchKnobOffset = 28.0f;
// Goes with the knob offset above and the 60 wide knob in Switch: 28 + 30 = 58 of the half width
// 66 leaves 8 at the end, the same as (76 - 60) / 2 above and below the knob. Change these sizes
// together.
constexpr float kSwitchTrackWidth = 132.0f;
// Between a switch's caption box and its track.
constexpr float kSwitchCaptionGap = 36.0f;

void AddShadow(engine::SceneObject& object, const engine::Color& color) {
    auto& shadow = object.AddComponent<engine::Shadow>();
    shadow.Offset = {0.0f, kShadowDrop};
    shadow.Color = color;
}

}  // namespace

// The handler holds a Ref and tests it at each click, so a toggle that is gone by then is skipped.
// It sets a fixed state instead of flipping, so a second tap changes nothing, and an open and a
// close button can share one toggle.
void OpenWith(engine::Button& button, engine::Toggle& toggle, bool open) {
    const engine::Ref<engine::Toggle> target(toggle);
    button.Click.Subscribe([target, open] {
        if (target) {
            target->SetState(open);
        }
    });
}

// The values fill the struct by position, so their order must match the order of UiPalette's
// fields; swapping two colours there would still compile. The panel is white whatever the theme.
UiPalette UiPalette::From(const ThemeColors& colors) {
    return {colors.TextColor,
            colors.AccentColor,
            engine::Color::White(),
            colors.TextColor.WithAlpha(kMutedAlpha),
            engine::Color{0.1f, 0.13f, 0.2f, 0.14f},
            LightPlate(colors.TextColor)};
}

// Goes 6 % of the way from white to the text colour: black text gives 0.94 in each channel. The
// alpha is set last, so that a translucent text colour still gives an opaque plate.
engine::Color UiPalette::LightPlate(const engine::Color& text) {
    return Lerp(engine::Color::White(), text, 0.06f).WithAlpha(1.0f);
}

// One anchor serves as both anchors and the pivot, so the rectangle lines up with the matching
// point of its parent: anchor {1, 0.5} at position 0 puts its right edge on the parent's right
// edge. As both anchors coincide, SizeDelta is the plain size.
engine::SceneObject& UiBuilder::Node(const std::string& name, engine::Transform& parent,
                                     const UiPlace& place) {
    engine::SceneObject& object = _scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = place.Anchor;
    rect.AnchoredPosition = place.Position;
    rect.SizeDelta = place.Size;
    return object;
}

// With the anchors in opposite corners the size follows the parent, and SizeDelta is only what is
// added to it, hence zero.
engine::SceneObject& UiBuilder::Fill(const std::string& name, engine::Transform& parent) {
    engine::SceneObject& object = _scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    return object;
}

engine::Label& UiBuilder::Text(const std::string& name, engine::Transform& parent,
                               const UiPlace& place, const std::string& text, float fontSize,
                               bool bold) {
    auto& label = Node(name, parent, place).AddComponent<engine::Label>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.Bold = bold;
    label.Color = _palette.Text;
    // Captions lie over buttons and toggles; a label that took the tap would keep it from the
    // graphic below.
    label.RaycastTarget = false;
    return label;
}

// Leaves RaycastTarget as the shape sets it, unlike Text, Picture and Circle, because backdrops,
// pill buttons and rows need their box to receive taps.
engine::BoxShape& UiBuilder::Box(const std::string& name, engine::Transform& parent,
                                 const UiPlace& place, const engine::Color& color,
                                 float cornerRadius) {
    auto& box = Node(name, parent, place).AddComponent<engine::BoxShape>();
    box.Color = color;
    box.CornerRadius = cornerRadius;
    return box;
}

engine::BoxShape& UiBuilder::Backdrop(const std::string& name, engine::Transform& parent,
                                      const engine::Color& color) {
    engine::SceneObject& object = Fill(name, parent);
    object.AddComponent<engine::WindowFill>();
    auto& box = object.AddComponent<engine::BoxShape>();
    box.Color = color;
    return box;
}

engine::BoxShape& UiBuilder::Card(const std::string& name, engine::Transform& parent,
                                  const UiPlace& place) {
    engine::BoxShape& card = Box(name, parent, place, _palette.Panel, 44.0f);
    AddShadow(card.Object(), _palette.Shadow);
    return card;
}

// The picture keeps its proportions inside the place, so a place of another shape leaves room at
// two sides. It may be null, as in the battle pass item template.
engine::Image& UiBuilder::Picture(const std::string& name, engine::Transform& parent,
                                  const UiPlace& place, engine::TexturePtr picture,
                                  const engine::Color& color) {
    auto& image = Node(name, parent, place).AddComponent<engine::Image>();
    image.Picture = std::move(picture);
    image.PreserveAspect = true;
    image.Color = color;
    image.RaycastTarget = false;
    return image;
}

// A small thickness draws a ring, as the finish screen's 22 on a 300 circle does; passing the
// whole diameter, as the switch's knob does, fills the disc.
engine::CircleShape& UiBuilder::Circle(const std::string& name, engine::Transform& parent,
                                       const UiPlace& place, const engine::Color& color,
                                       float thickness) {
    auto& circle = Node(name, parent, place).AddComponent<engine::CircleShape>();
    circle.Color = color;
    circle.Thickness = thickness;
    circle.RaycastTarget = false;
    return circle;
}

engine::Button& UiBuilder::PillButton(const std::string& name, engine::Transform& parent,
                                      const UiPlace& place, const std::string& caption,
                                      const engine::Color& fill, const engine::Color& textColor) {
    // A radius of half the height makes both ends half circles.
    engine::BoxShape& pill = Box(name, parent, place, fill, place.Size.y * 0.5f);
    AddShadow(pill.Object(), _palette.Shadow);
    auto& button = pill.Object().AddComponent<engine::Button>();
    // The caption grows with the pill up to a limit: a height of 140 gives 58.8 and 110 gives
    // 46.2, while anything above about 152 stays at 64.
    engine::Label& label =
        Text("Caption", pill.GetTransform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, place.Size}, caption,
             std::min(64.0f, place.Size.y * 0.42f), true);
    label.Color = textColor;
    return button;
}

// Puts the shape on the given object itself and leaves its RaycastTarget alone, where Circle would
// make a child and switch it off. The button or toggle added to the same object needs this disc to
// be hit.
engine::CircleShape& UiBuilder::Disc(engine::SceneObject& object, float diameter) {
    auto& disc = object.AddComponent<engine::CircleShape>();
    disc.Color = _palette.Panel;
    disc.Thickness = diameter;
    AddShadow(object, _palette.Shadow);
    return disc;
}

// The disc is sized by the place's width and the glyph by its height, so the place should be
// square.
engine::Button& UiBuilder::GlyphButton(const std::string& name, engine::Transform& parent,
                                       const UiPlace& place, const std::string& glyph) {
    engine::SceneObject& object = Node(name, parent, place);
    Disc(object, place.Size.x);
    Text("Glyph", object.GetTransform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, place.Size}, glyph,
         place.Size.y * 0.46f, true);
    return object.AddComponent<engine::Button>();
}

engine::Button& UiBuilder::IconButton(const std::string& name, engine::Transform& parent,
                                      const UiPlace& place, engine::TexturePtr icon) {
    engine::SceneObject& object = Node(name, parent, place);
    Disc(object, place.Size.x);
    // The icon takes half the place, so a 120 button carries a 60 icon.
    Picture("Icon", object.GetTransform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, place.Size * 0.5f},
            std::move(icon), _palette.Text);
    return object.AddComponent<engine::Button>();
}

engine::Toggle& UiBuilder::Switch(const std::string& name, engine::Transform& parent,
                                  const UiPlace& place, const std::string& caption) {
    engine::SceneObject& object = Node(name, parent, place);
    // A clear box over the whole place, so a tap on the caption or the gap counts as well as one
    // on the track.
    auto& hit = object.AddComponent<engine::BoxShape>();
    hit.Color = engine::Color::Clear();
    auto& toggle = object.AddComponent<engine::Toggle>();
    // A 600 wide switch leaves 600 - 132 - 36 = 432 for the caption. Below 168 the width stops at
    // zero instead of turning negative.
    const float captionWidth = std::max(0.0f, place.Size.x - kSwitchTrackWidth - kSwitchCaptionGap);
    engine::Label& text =
        Text("Caption", object.GetTransform(),
             {{0.0f, 0.5f}, {0.0f, 0.0f}, {captionWidth, place.Size.y}}, caption, 44.0f, true);
    text.Horizontal = engine::HorizontalAlign::Left;
    engine::BoxShape& track =
        Box("Track", object.GetTransform(),
            {{1.0f, 0.5f}, {0.0f, 0.0f}, {kSwitchTrackWidth, 76.0f}}, _palette.Muted, 38.0f);
    engine::CircleShape& knob =
        Circle("Knob", track.GetTransform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f}},
               _palette.Panel, 60.0f);
    toggle.TargetGraphic = &hit;
    auto& look = object.AddComponent<SceneToggleLook>();
    look.Toggle = toggle;
    look.Track = track;
    look.OnColor = _palette.Accent;
    look.OffColor = _palette.Muted;
    // The knob is anchored to the track's centre, so the two x positions are plain offsets from
    // there, 28 to either side.
    look.Knob = knob.Object().GetComponent<engine::RectTransform>();
    look.KnobOnX = kSwitchKnobOffset;
    look.KnobOffX = -kSwitchKnobOffset;
    return toggle;
}

engine::Toggle& UiBuilder::GlyphToggle(const std::string& name, engine::Transform& parent,
                                       const UiPlace& place, const std::string& glyph) {
    engine::SceneObject& object = Node(name, parent, place);
    engine::CircleShape& disc = Disc(object, place.Size.x);
    engine::Label& label =
        Text("Glyph", object.GetTransform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, place.Size}, glyph,
             place.Size.y * 0.46f, true);
    auto& toggle = object.AddComponent<engine::Toggle>(true);
    toggle.TargetGraphic = &disc;
    auto& look = object.AddComponent<SceneToggleLook>();
    look.Toggle = toggle;
    // The glyph stands in for the track, so it is the glyph that changes colour while the disc
    // stays as it is. No knob is set, which the look allows.
    look.Track = label;
    look.OnColor = _palette.Text;
    look.OffColor = _palette.Muted;
    return toggle;
}

// The toggle goes under the switches' parent, not under the screen it controls: there it would be
// deactivated together with the hidden screen. It draws nothing, so it gets no rectangle.
engine::Toggle& UiBuilder::ScreenSwitch(const std::string& name, engine::Transform& screen) {
    engine::SceneObject& object = _scene.CreateObject(name, &_switches);
    auto& toggle = object.AddComponent<engine::Toggle>();
    auto& animator = object.AddComponent<ScreenToggleAnimator>();
    animator.OnOffToggle = toggle;
    animator.Screen = screen;
    return toggle;
}

}  // namespace game
