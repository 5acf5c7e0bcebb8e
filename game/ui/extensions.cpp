/*
 * Recolours a graphic by putting its current alpha into the new colour.
 */
#include "game/ui/extensions.h"

namespace game {

void Extensions::SetColorWithoutAlpha(engine::Graphic& graphic, const engine::Color& color) {
    graphic.Color = color.WithAlpha(graphic.Color.a);
}

}  // namespace game
