#pragma once
// The colour of the numbers on baskets: the accent colour with its hue moved away from the
// middle of the colour circle, so the number stands out from accent-coloured effects.

#include "engine/core/color.h"
#include "game/records/themes_library.h"

namespace game {

class SettingsProvider;

// The accent's hue moved by 18/255 away from 0.5 (down below 0.5, up otherwise), wrapped
// around the circle; alpha 1.
engine::Color BasketNumberColor(const engine::Color& accent);

// The colours of the stored AccentTheme, from the asset set of the stored dark-mode flag.
// Throws std::out_of_range when the stored index names no theme.
ThemeColors CurrentAccentThemeColors(const SettingsProvider& settings,
                                     const ThemesLibrary& themesLibrary);
// Its AccentColor.
engine::Color CurrentAccentColor(const SettingsProvider& settings,
                                 const ThemesLibrary& themesLibrary);

}  // namespace game
