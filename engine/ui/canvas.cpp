/*
 * Converts between window pixels and canvas units and keeps the canvas in the UI system's member
 * list while it is enabled.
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
    // The smaller ratio keeps the whole reference area visible: 540 x 1920 gives min(0.5, 1) =
    // 0.5, so the canvas spans 1080 x 3840 units.
    return std::min(static_cast<float>(widthPx) / kReferenceResolution.x,
                    static_cast<float>(heightPx) / kReferenceResolution.y);
}

void Canvas::SetScreenSize(int widthPx, int heightPx) {
    // Called only for its check: a bad size throws before either field changes.
    ScaleFor(widthPx, heightPx);
    _widthPx = widthPx;
    _heightPx = heightPx;
}

UiRect Canvas::Rect() const {
    const float scale = Scale();
    return {{0.0f, 0.0f},
            Vector2(static_cast<float>(_widthPx), static_cast<float>(_heightPx)) / scale};
}

void Canvas::OnEnable() {
    JoinModule(*this, &UiMembers::Canvases, _membership);
}

void Canvas::OnDisable() {
    _membership.Leave();
}

}  // namespace engine
