/*
 * Spaces children along x and leaves their y alone. When Centered, three children at spacing 100
 * land at -100, 0 and 100.
 */
#include "game/content/scene_row_layout.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SceneRowLayout::LateUpdate() {
    const engine::Transform& transform = GetTransform();
    const int count = transform.ChildCount() - FirstChild;
    const float start = Centered ? -0.5f * Spacing * static_cast<float>(count - 1) : 0.0f;
    for (int i = 0; i < count; ++i) {
        auto* rect =
            transform.GetChild(FirstChild + i).Object().GetComponent<engine::RectTransform>();
        // A child without a RectTransform is not moved but still takes up its step.
        if (rect != nullptr) {
            rect->AnchoredPosition.x = start + Spacing * static_cast<float>(i);
        }
    }
}

}  // namespace game
