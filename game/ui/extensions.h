#pragma once
// Small helpers shared by the user-interface code of the game.

#include "engine/core/color.h"
#include "engine/ui/graphic.h"

namespace game {

class Extensions {
public:
    Extensions() = delete;

    // Recolours with a theme colour; the alpha belongs to the graphic's fades and stays.
    static void SetColorWithoutAlpha(engine::Graphic& graphic, const engine::Color& color);
};

}  // namespace game
