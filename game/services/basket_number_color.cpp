/*
 * Works out the colours that follow from the stored accent theme, reading the settings at every
 * call so a theme or dark-mode change counts at once. BasketNumberColor uses only the colour it is
 * given.
 */
#include "game/services/basket_number_color.h"

#include "game/records/theme_slots.h"
#include "game/services/stored_theme.h"

namespace game {

namespace {
constexpr float kHueShift = 18.0f / 255.0f;
}  // namespace

engine::Color BasketNumberColor(const engine::Color& accent) {
    engine::Hsv hsv = engine::RgbToHsv(accent);
    // 18/255 is about 0.071, so hue 0.30 becomes 0.229 and 0.70 becomes 0.771; exactly 0.5 moves
    // up. The sum may leave 0..1, as 0.02 becomes -0.051, and is wrapped in the conversion back.
    hsv.h += hsv.h < 0.5f ? -kHueShift : kHueShift;
    return engine::HsvToRgb(hsv);
}

ThemeColors CurrentAccentThemeColors(const SettingsProvider& settings,
                                     const ThemesLibrary& themesLibrary) {
    return StoredAssets(settings, themesLibrary, ThemeSlot::Accent).Colors;
}

engine::Color CurrentAccentColor(const SettingsProvider& settings,
                                 const ThemesLibrary& themesLibrary) {
    return CurrentAccentThemeColors(settings, themesLibrary).AccentColor;
}

}  // namespace game
