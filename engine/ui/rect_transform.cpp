/*
 * Resolves layout rectangles from the canvas down. LayoutOf climbs the parents until it meets a
 * canvas or runs out of them, then ChildLayout applies each level on the way back. Rect stays free
 * of scale and rotation, which gather in Matrix, so CanvasRect shows neither.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Scale and z rotation of the object's Transform about the pivot point.
Matrix4 PivotTransform(const Transform& transform, Vector2 pivot) {
    const Vector3 scale = transform.LocalScale();
    const Vector3 euler = transform.LocalEulerAngles();
    // Applied to a point from the last step to the first: pivot to the origin, scale, rotate, move
    // back. The pivot thus stays put; with pivot x 10 and scale 2, x 12 goes to 14.
    Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(pivot, 0.0f));
    m = glm::rotate(m, glm::radians(euler.z), Vector3(0.0f, 0.0f, 1.0f));
    m = glm::scale(m, Vector3(scale.x, scale.y, 1.0f));
    return glm::translate(m, Vector3(-pivot, 0.0f));
}

}  // namespace

UiRect RectTransform::RectIn(const UiRect& parent) const {
    const Vector2 anchorMin = parent.Min + AnchorMin * parent.Size;
    const Vector2 anchorMax = parent.Min + AnchorMax * parent.Size;
    // Anchors 0 to 1 with SizeDelta -20 in a 200 x 100 parent at the origin give 180 x 80; a
    // centred pivot with no offset lies at (100, 50), so Min is (10, 10).
    const Vector2 size = anchorMax - anchorMin + SizeDelta;
    const Vector2 pivotPoint = anchorMin + (anchorMax - anchorMin) * Pivot + AnchoredPosition;
    return {pivotPoint - Pivot * size, size};
}

UiRect RectTransform::CanvasRect() const {
    return LayoutOf(Object()).Rect;
}

UiLayout ChildLayout(const SceneObject& object, const UiLayout& parent) {
    return ChildLayout(object.GetComponent<RectTransform>(), object.GetTransform(), parent);
}

UiLayout ChildLayout(const RectTransform* rect, const Transform& transform,
                     const UiLayout& parent) {
    if (rect == nullptr) {
        return parent;
    }
    UiLayout layout;
    layout.Rect = rect->RectIn(parent.Rect);
    const Vector2 pivot = layout.Rect.Min + rect->Pivot * layout.Rect.Size;
    layout.Matrix = parent.Matrix * PivotTransform(transform, pivot);
    return layout;
}

UiLayout LayoutOf(const SceneObject& object) {
    // A canvas starts afresh, ignoring whatever lies above it.
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        return {canvas->Rect(), Matrix4(1.0f)};
    }
    const SceneObject* parent = object.ParentObject();
    return ChildLayout(object, parent != nullptr ? LayoutOf(*parent) : UiLayout{});
}

}  // namespace engine
