#pragma once
// The root of a user-interface tree: maps a portrait reference resolution onto the window.
// Scale = min(width / 1080, height / 1920); the canvas then spans the whole window
// (width / scale by height / scale units), so the 1080 x 1920 reference area sits centred in it
// and elements anchored to the edges follow the window's edges.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    // Canvas units to pixels for a window of this size.
    static float ScaleFor(int widthPx, int heightPx);

    // Set by the UI system before it lays out, draws or hit-tests.
    void SetScreenSize(int widthPx, int heightPx);
    float Scale() const { return ScaleFor(_widthPx, _heightPx); }
    // The whole window in canvas units, origin at the bottom-left.
    UiRect Rect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Membership _membership;  // in the UI system's members while enabled
    int _widthPx = static_cast<int>(kReferenceResolution.x);
    int _heightPx = static_cast<int>(kReferenceResolution.y);
};

}  // namespace engine
