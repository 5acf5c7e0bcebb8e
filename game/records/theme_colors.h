#pragma once
// The five colours of one asset set of a theme: camera clear colour, vignette, goal flash,
// user-interface text and the accent of bars, borders and effects.

#include "engine/core/color.h"

namespace game {

struct ThemeColors {
    engine::Color BackgroundColor;
    engine::Color VignetteColor;
    engine::Color BlinkColor;
    engine::Color TextColor;
    engine::Color AccentColor;
};

}  // namespace game
