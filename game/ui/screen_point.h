#pragma once
// Screen points, in pixels from the bottom-left corner, as positions inside a user-interface
// rectangle: the canvas is scaled to the window, so its units are not pixels.

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace game {

// The anchored position that puts a child anchored at the container's bottom-left corner on
// the screen point. Throws std::logic_error when the container is not on a canvas.
engine::Vector2 AnchoredPositionAt(const engine::RectTransform& container,
                                   const engine::Vector3& screenPoint);

}  // namespace game
