/*
 * Projects a scene point through the camera each frame and moves the element there in its parent's
 * coordinates, after the frame's ordinary updates.
 */
#include "game/content/scene_point_anchor.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/screen_point.h"

namespace game {

void ScenePointAnchor::LateUpdate() {
    auto* rect = Object().GetComponent<engine::RectTransform>();
    engine::Transform* parent = GetTransform().Parent();
    auto* container =
        parent != nullptr ? parent->Object().GetComponent<engine::RectTransform>() : nullptr;
    if (!Camera || rect == nullptr || container == nullptr) {
        return;
    }
    const engine::Vector3 screen = Camera->WorldToScreenPoint(Place);
    // A point at or behind the camera has no usable screen position, so the element stays where it
    // was.
    if (screen.z <= 0.0f) {
        return;
    }
    const engine::Vector2 position = AnchoredPositionAt(*container, screen) + Offset;
    // Writes only on a real change, leaving a still element untouched.
    if (rect->AnchoredPosition != position) {
        rect->AnchoredPosition = position;
    }
}

}  // namespace game
