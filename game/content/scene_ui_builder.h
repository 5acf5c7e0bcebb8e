#pragma once
// Makes the building blocks of the screens (placed rectangles, labels, rounded boxes with soft
// shadows, pill and round icon buttons, switches) in one calm look taken from a palette.

#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/box_shape.h"
#include "engine/ui/button.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/records/theme_colors.h"

namespace game {

// Where a rectangle sits: its anchor (also its pivot) in the parent, its offset and size.
struct UiPlace {
    engine::Vector2 Anchor{0.5f, 0.5f};
    engine::Vector2 Position{0.0f, 0.0f};
    engine::Vector2 Size{100.0f, 100.0f};
};

struct UiPalette {
    engine::Color Text;
    engine::Color Accent;
    engine::Color Panel;
    engine::Color Muted;
    engine::Color Shadow;
    // The light tile under the pictures of theme parts, which are painted for a light ground.
    engine::Color Plate;

    // Secondary text stays this opaque, so that it still reads on every ground.
    static constexpr float kMutedAlpha = 0.8f;

    static UiPalette From(const ThemeColors& colors);
    // The plate of a light display, barely tinted with its text colour.
    static engine::Color LightPlate(const engine::Color& text);
};

// A tap on the button turns the toggle on (open) or off, as a screen's open and close buttons do.
void OpenWith(engine::Button& button, engine::Toggle& toggle, bool open);

class UiBuilder {
public:
    // The state toggles of screens and panels go under `switches`, which must stay active.
    UiBuilder(engine::Scene& scene, const UiPalette& palette, engine::Transform& switches)
        : _scene(scene), _palette(palette), _switches(switches) {}

    const UiPalette& Palette() const { return _palette; }

    engine::SceneObject& Node(const std::string& name, engine::Transform& parent,
                              const UiPlace& place);
    // Spans the whole parent.
    engine::SceneObject& Fill(const std::string& name, engine::Transform& parent);
    engine::Label& Text(const std::string& name, engine::Transform& parent, const UiPlace& place,
                        const std::string& text, float fontSize, bool bold = false);
    engine::BoxShape& Box(const std::string& name, engine::Transform& parent, const UiPlace& place,
                          const engine::Color& color, float cornerRadius);
    // A plain colour over the whole parent, and the window's sides beyond a landscape canvas,
    // that also catches the taps meant for what is under.
    engine::BoxShape& Backdrop(const std::string& name, engine::Transform& parent,
                               const engine::Color& color);
    // A rounded white card with a soft shadow.
    engine::BoxShape& Card(const std::string& name, engine::Transform& parent,
                           const UiPlace& place);
    engine::Image& Picture(const std::string& name, engine::Transform& parent, const UiPlace& place,
                           engine::TexturePtr picture, const engine::Color& color);
    engine::CircleShape& Circle(const std::string& name, engine::Transform& parent,
                                const UiPlace& place, const engine::Color& color, float thickness);
    // A pill of colour with a bold caption and a shadow.
    engine::Button& PillButton(const std::string& name, engine::Transform& parent,
                               const UiPlace& place, const std::string& caption,
                               const engine::Color& fill, const engine::Color& textColor);
    // A white disc with a shadow and a glyph in the text colour.
    engine::Button& GlyphButton(const std::string& name, engine::Transform& parent,
                                const UiPlace& place, const std::string& glyph);
    // The same disc with a picture instead of a glyph.
    engine::Button& IconButton(const std::string& name, engine::Transform& parent,
                               const UiPlace& place, engine::TexturePtr icon);
    // A captioned pill switch whose knob slides and whose track lights up when on.
    engine::Toggle& Switch(const std::string& name, engine::Transform& parent, const UiPlace& place,
                           const std::string& caption);
    // A round glyph button that turns muted when off.
    engine::Toggle& GlyphToggle(const std::string& name, engine::Transform& parent,
                                const UiPlace& place, const std::string& glyph);
    // A toggle nobody sees that shows `screen` when on and hides it when off, animated.
    engine::Toggle& ScreenSwitch(const std::string& name, engine::Transform& screen);

private:
    engine::CircleShape& Disc(engine::SceneObject& object, float diameter);

    engine::Scene& _scene;
    UiPalette _palette;
    engine::Transform& _switches;
};

}  // namespace game
