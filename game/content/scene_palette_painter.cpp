/*
 * Recolours the interface when the stored themes or the flashlight flag change. A first pass gives
 * each recognised graphic a role by comparing its colour with the authored palette; from then on
 * the roles, not the colours, decide what is painted. Each frame a small key of theme indices and
 * the flag is compared with the last one shown, and a difference rebuilds the colour set and
 * repaints. The first pass must therefore see the authored colours, before any repaint has
 * replaced them.
 */
#include "game/content/scene_palette_painter.h"

#include <cmath>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/content/scene_camera_color.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "game/ui/battle_pass.h"

namespace game {

namespace {

bool SameRgb(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f;
}

// Looks at the anchors alone: an element inset by offsets still counts as filling its parent.
bool FillsParent(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr && rect->AnchorMin == engine::Vector2(0.0f) &&
           rect->AnchorMax == engine::Vector2(1.0f);
}

float Luminance(const engine::Color& color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

// White or black, whichever stands out more from the accent.
engine::Color OnAccentInk(const engine::Color& accent) {
    const engine::Color white = engine::Color::White();
    const engine::Color black = engine::Color::Black();
    // A tie goes to white.
    return engine::ContrastRatio(accent, white) >= engine::ContrastRatio(accent, black) ? white
                                                                                        : black;
}

}  // namespace

// Appends to the lists without clearing them, so a second call would add the same graphics again.
// Graphics created afterwards are not picked up.
void ScenePalettePainter::Collect(const UiPalette& authored, const ThemesLibrary& themes) {
    _themes = &themes;
    // The first match wins, so if two palette colours were equal, accent would come before text
    // and text before plate. No role means the graphic keeps its colour.
    const auto roleOf = [&](const engine::Color& color,
                            const engine::Graphic& graphic) -> std::optional<Role> {
        if (SameRgb(color, authored.Accent)) {
            return Role::Accent;
        }
        if (SameRgb(color, authored.Text)) {
            // The text colour stretched over the whole parent is taken as the shade behind a
            // window, which must not turn light in dark mode as text does.
            return FillsParent(graphic.Object()) ? Role::Dim : Role::Text;
        }
        if (SameRgb(color, authored.Plate)) {
            return Role::Plate;
        }
        if (!SameRgb(color, authored.Panel) ||
            dynamic_cast<const engine::Image*>(&graphic) != nullptr) {
            // White pictures are previews: they stay.
            return std::nullopt;
        }
        if (dynamic_cast<const engine::Label*>(&graphic) == nullptr) {
            return Role::Panel;
        }
        // A white caption takes the panel's colour on a badge of the text colour and the ink
        // that reads best on an accent pill.
        const engine::SceneObject* parent = graphic.Object().ParentObject();
        // The parent's colour tells what the caption stands on, which works only while the parent
        // still has its authored colour.
        const auto* under = parent != nullptr ? parent->GetComponent<engine::Graphic>() : nullptr;
        if (under != nullptr && SameRgb(under->Color, authored.Text)) {
            return Role::Panel;
        }
        if (under != nullptr && SameRgb(under->Color, authored.Accent)) {
            return Role::OnAccent;
        }
        return std::nullopt;
    };
    for (engine::Graphic* graphic : Object().GetComponentsInChildren<engine::Graphic>(true)) {
        // A BattlePass on an ancestor excludes the whole subtree, while SceneCameraColor excludes
        // just its own object, whose colour that component sets every frame.
        if (graphic->Object().GetComponentInParent<BattlePass>() != nullptr ||
            graphic->Object().GetComponent<SceneCameraColor>() != nullptr) {
            continue;
        }
        if (const auto role = roleOf(graphic->Color, *graphic)) {
            _painted.push_back({graphic, *role});
        }
    }
    for (SceneToggleLook* look : Object().GetComponentsInChildren<SceneToggleLook>(true)) {
        const auto on = roleOf(look->OnColor, *look->Track);
        const auto off = roleOf(look->OffColor, *look->Track);
        // A toggle is followed only if both its colours have a role; with one unknown it would be
        // half repainted. The off alpha is stored here for use in each repaint.
        if (on && off) {
            _toggles.push_back({look, *on, *off, look->OffColor.a});
        }
    }
}

void ScenePalettePainter::LateUpdate() {
    if (_themes == nullptr) {
        return;
    }
    const SettingsProvider& settings = SceneSettings(GetScene());
    const Key now{StoredThemeIndex(settings, ThemeSlot::Background),
                  StoredThemeIndex(settings, ThemeSlot::Accent), settings.IsFlashlightOn()};
    // The shown key starts with indices of -1, so the first frame with real theme indices
    // repaints.
    if (now == _shown) {
        return;
    }
    _shown = now;
    const ThemeColors background =
        (*_themes)[now.Background].GetAssetsByFlashlightFlag(now.Dark).Colors;
    // All colours come from the Background theme except the accent. With Background 2 and Accent
    // 5, text and panels follow theme 2 and accents follow theme 5, both in the same light or dark
    // variant.
    _colors = background;
    _colors.AccentColor =
        (*_themes)[now.Accent].GetAssetsByFlashlightFlag(now.Dark).Colors.AccentColor;
    Repaint();
}

engine::Color ScenePalettePainter::ColorOf(Role role, float alpha) const {
    // Darkness is judged from the background colour itself rather than the flag, so a theme with a
    // dark background in its light variant also gets the dark treatment.
    const bool dark = Luminance(_colors.BackgroundColor) < 0.5f;
    switch (role) {
        case Role::Text:
            return _colors.TextColor.WithAlpha(alpha);
        case Role::Accent:
            return _colors.AccentColor.WithAlpha(alpha);
        case Role::OnAccent:
            return OnAccentInk(_colors.AccentColor).WithAlpha(alpha);
        case Role::Plate:
            return (dark ? _colors.TextColor : UiPalette::LightPlate(_colors.TextColor))
                .WithAlpha(alpha);
        case Role::Panel:
            // Dark enough for the accent to read on it as well as on the background.
            return (dark ? Lerp(_colors.BackgroundColor, engine::Color::White(), 0.06f)
                         : engine::Color::White())
                .WithAlpha(alpha);
        case Role::Dim:
            break;
    }
    // A dim darkens whatever the mode: the text colour is light in the dark mode.
    const engine::Color shade = dark ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f} : _colors.TextColor;
    return shade.WithAlpha(alpha);
}

void ScenePalettePainter::Repaint() {
    for (const Painted& painted : _painted) {
        // The reference is looked up on each repaint, and an entry that yields null is skipped.
        if (engine::Graphic* graphic = painted.Graphic.Get()) {
            // Passing the current alpha back in changes the hue but keeps any fade in progress.
            graphic->Color = ColorOf(painted.Kind, graphic->Color.a);
        }
    }
    for (const ToggleColors& toggle : _toggles) {
        if (SceneToggleLook* look = toggle.Look.Get()) {
            look->OnColor = ColorOf(toggle.On, look->OnColor.a);
            look->OffColor = ColorOf(toggle.Off, toggle.OffAlpha);
        }
    }
}

}  // namespace game
