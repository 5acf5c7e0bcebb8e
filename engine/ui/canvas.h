#pragma once
// The root of a user-interface tree: maps a portrait reference resolution onto the window.
// Scale = min(width / 1080, height / 1920). In a window as narrow as the reference or narrower
// the canvas spans the whole window (width / scale by height / scale units), so elements
// anchored to the edges follow the window's edges. A wider window, as in landscape, shows it
// as a 1080-unit portrait column in its middle, scaled by the height: the screens keep their
// shape beside the field, and the 3D scene fills the sides.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_cache.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    // Canvas units to pixels for a window of this size.
    static float ScaleFor(int widthPx, int heightPx);
    // Where the canvas's origin lies in a window of this size, in pixels from its bottom-left.
    static Vector2 OriginFor(int widthPx, int heightPx);

    // Set by the UI system before it lays out, draws or hit-tests.
    void SetScreenSize(int widthPx, int heightPx);
    float Scale() const { return ScaleFor(_widthPx, _heightPx); }
    // The canvas in its own units, origin at its bottom-left.
    UiRect Rect() const;
    // The whole window in canvas units: Rect, or wider than it in a landscape window.
    UiRect ScreenRect() const;
    Vector2 ScreenToCanvas(Vector2 pixels) const;

    // The tree's layouts and geometry as last drawn, kept by the UI system while this canvas
    // is at a root.
    CanvasCache& Cache() { return _cache; }
    const CanvasCache& Cache() const { return _cache; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Membership _membership;  // in the UI system's members while enabled
    CanvasCache _cache;
    int _widthPx = static_cast<int>(kReferenceResolution.x);
    int _heightPx = static_cast<int>(kReferenceResolution.y);
};

}  // namespace engine
