/*
 * Converts a screen point to canvas units and measures it from the container's bottom-left corner.
 */
#include "game/ui/screen_point.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace game {

engine::Vector2 AnchoredPositionAt(const engine::RectTransform& container,
                                   const engine::Vector3& screenPoint) {
    const auto* canvas = container.Object().GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) {
        throw std::logic_error("AnchoredPositionAt: " + container.Object().Name() +
                               " is not on a canvas");
    }
    const engine::UiLayout layout = engine::LayoutOf(container.Object());
    // Both terms are in canvas units: a point at canvas x 300 in a container whose left edge is at
    // 100 gives 200.
    return canvas->ScreenToCanvas(engine::Vector2(screenPoint)) - layout.Rect.Min;
}

}  // namespace game
