#pragma once
// Layout rectangle of a user-interface object, relative to its parent's rectangle: the size is
// SizeDelta plus the span of the anchors, AnchoredPosition is the pivot's offset from the point
// the pivot picks between the anchors. The object's Transform scale and z rotation act about
// the pivot, so scale tweens on the Transform work on UI.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class SceneObject;
class Transform;

// A layout rectangle in canvas units and the scale / rotation that the chain of transforms
// applies to it (canvas units to canvas units).
struct UiLayout {
    UiRect Rect;
    Matrix4 Matrix{1.0f};
};

class RectTransform final : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{0.0f, 0.0f};
    Vector2 SizeDelta{100.0f, 100.0f};

    // The rectangle this one takes inside a parent rectangle.
    UiRect RectIn(const UiRect& parent) const;
    // The rectangle in its canvas (or, outside any canvas, around its object's origin).
    UiRect CanvasRect() const;
};

// Layout of an object from its parent's: objects without a RectTransform fill their parent.
UiLayout ChildLayout(const SceneObject& object, const UiLayout& parent);
// The same for an object whose RectTransform (or null) is already known.
UiLayout ChildLayout(const RectTransform* rect, const Transform& transform, const UiLayout& parent);
// Layout of any object, resolved up to its canvas.
UiLayout LayoutOf(const SceneObject& object);

}  // namespace engine
