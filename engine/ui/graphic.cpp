/*
 * Combines a graphic's own colour with its state tint at drawing time, and records both separately
 * in the canvas snapshot.
 */
#include "engine/ui/graphic.h"

namespace engine {

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Graphic::AddLook(UiSnapshot& snapshot, const Font*, const Font*) const {
    snapshot.Add(Color);
    snapshot.Add(_tint);
}

engine::Color Graphic::DrawColor() const {
    return Multiply(Color, _tint);
}

}  // namespace engine
