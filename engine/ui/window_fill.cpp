/*
 * Each LateUpdate refits the rectangle to the canvas's screen rectangle, measured against its
 * parent.
 */
#include "engine/ui/window_fill.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void WindowFill::LateUpdate() {
    auto* rect = Object().GetComponent<RectTransform>();
    const auto* canvas = Object().GetComponentInParent<Canvas>();
    const SceneObject* parent = Object().ParentObject();
    if (rect == nullptr || canvas == nullptr || parent == nullptr) {
        return;
    }
    const UiRect screen = canvas->ScreenRect();
    const UiRect within = LayoutOf(*parent).Rect;
    rect->AnchorMin = {0.0f, 0.0f};
    rect->AnchorMax = {1.0f, 1.0f};
    rect->Pivot = {0.5f, 0.5f};
    // With the anchors on the parent's corners, SizeDelta is the excess over the parent: a
    // 1920-wide screen over a 1080-wide parent gives 840.
    rect->SizeDelta = screen.Size - within.Size;
    rect->AnchoredPosition = screen.Center() - within.Center();
}

}  // namespace engine
