#pragma once
// A view into the scene: left-handed perspective with a vertical field of view, a viewport
// rectangle on the screen, what it clears to and which layers it sees.

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

// A rectangle in normalised screen units (0..1), origin bottom-left.
struct ViewportRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 1.0f;
    float Height = 1.0f;
};

struct Ray {
    Vector3 Origin;
    Vector3 Direction;  // unit length
};

class Camera : public Component {
public:
    float FieldOfView = 60.0f;  // vertical, degrees
    float Near = 0.3f;
    float Far = 1000.0f;
    engine::Color BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool ClearDepthOnly = false;
    std::uint32_t CullingMask = ~0u;
    ViewportRect Viewport;
    float Depth = 0.0f;  // cameras draw in increasing depth
    bool IsMain = false;

    // The first enabled, active main camera in tree order; null, too, without a renderer.
    static Camera* Main(const Scene& scene);

    // The screen is the renderer's drawable (1080 x 1920 when the scene has no renderer).
    Vector2 ScreenSize() const;
    // The viewport in pixels: x, y of the bottom-left corner, width, height.
    Vector4 PixelRect() const;
    float Aspect() const;

    Matrix4 View() const;
    Matrix4 Projection() const;
    Matrix4 WorldToClip() const { return Projection() * View(); }

    // Pixels from the bottom-left of the screen; z is the distance along the view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(const Vector2& pixel) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Membership _membership;  // in the renderer's members while enabled
};

}  // namespace engine
