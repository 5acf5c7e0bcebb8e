/*
 * Maps between window pixels and canvas units. Scale, origin and rectangles are worked out afresh
 * from the stored pixel size on each call, so they follow the window only once SetScreenSize has
 * run.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/join_module.h"
#include "engine/ui/ui_members.h"

namespace engine {

float Canvas::ScaleFor(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) {
        throw std::invalid_argument("Canvas: screen size must be positive, got " +
                                    std::to_string(widthPx) + " x " + std::to_string(heightPx));
    }
    return std::min(static_cast<float>(widthPx) / kReferenceResolution.x,
                    static_cast<float>(heightPx) / kReferenceResolution.y);
}

Vector2 Canvas::OriginFor(int widthPx, int heightPx) {
    const float columnPx = kReferenceResolution.x * ScaleFor(widthPx, heightPx);
    // At 1920 x 1080 the scale is 0.5625 and the column 607.5 pixels, so it starts at 656.25.
    return {std::max(0.0f, (static_cast<float>(widthPx) - columnPx) * 0.5f), 0.0f};
}

void Canvas::SetScreenSize(int widthPx, int heightPx) {
    // Called only for its throw, before the fields change, so a rejected size leaves the previous
    // one in place.
    ScaleFor(widthPx, heightPx);
    _widthPx = widthPx;
    _heightPx = heightPx;
}

UiRect Canvas::Rect() const {
    const UiRect screen = ScreenRect();
    return {{0.0f, 0.0f}, {std::min(screen.Size.x, kReferenceResolution.x), screen.Size.y}};
}

UiRect Canvas::ScreenRect() const {
    const Vector2 size(static_cast<float>(_widthPx), static_cast<float>(_heightPx));
    // In a wide window the corner's x is negative, since the origin is the column's left edge.
    return {ScreenToCanvas({0.0f, 0.0f}), size / Scale()};
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixels) const {
    return (pixels - OriginFor(_widthPx, _heightPx)) / Scale();
}

void Canvas::OnEnable() {
    JoinModule(*this, &UiMembers::Canvases, _membership);
}

void Canvas::OnDisable() {
    _membership.Leave();
}

}  // namespace engine
