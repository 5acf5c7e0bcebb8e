/*
 * The matrices are worked out on each call from the transform, the public fields and the screen
 * size, so there is no cache to invalidate. PixelRect turns the viewport into pixels, and the
 * aspect, the projection and both conversions between screen and world rest on it. Enabling joins
 * the render members, where Main looks for its camera, and disabling leaves them.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_members.h"
#include "engine/render/renderer.h"
#include "engine/scene/join_module.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    auto* members = scene.GetService<RenderMembers>();
    Camera* main = nullptr;
    if (members != nullptr) {
        members->Cameras.ForEach([&main](Camera& camera) {
            if (main == nullptr && camera.IsMain) {
                main = &camera;
            }
        });
    }
    return main;
}

Vector2 Camera::ScreenSize() const {
    if (const auto* renderer = GetScene().GetService<Renderer>()) {
        return {static_cast<float>(renderer->DrawableWidth()),
                static_cast<float>(renderer->DrawableHeight())};
    }
    return {static_cast<float>(Renderer::kHeadlessWidth),
            static_cast<float>(Renderer::kHeadlessHeight)};
}

Vector4 Camera::PixelRect() const {
    const Vector2 screen = ScreenSize();
    return {Viewport.X * screen.x, Viewport.Y * screen.y, Viewport.Width * screen.x,
            Viewport.Height * screen.y};
}

float Camera::Aspect() const {
    const Vector4 rect = PixelRect();
    // A viewport without height gives 1 instead of a division by zero; 1080 x 1920 gives 0.5625.
    return rect.w > 0.0f ? rect.z / rect.w : 1.0f;
}

Matrix4 Camera::View() const {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    return glm::lookAtLH(position, position + transform.Forward(), transform.Up());
}

Matrix4 Camera::Projection() const {
    // At 0 or 180 degrees the tangent of the half angle would be 0 or without bound, and the
    // matrix unusable.
    const float fieldOfView = std::clamp(FieldOfView, 1e-3f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), Near, Far);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 clip = WorldToClip() * Vector4(world, 1.0f);
    const float viewDepth = (View() * Vector4(world, 1.0f)).z;
    const Vector4 rect = PixelRect();
    // A point in the camera's own plane has w 0; the tiny divisor keeps the result finite.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const Vector2 ndc(clip.x / w, clip.y / w);
    // Maps -1..1 onto the rectangle: ndc.x 0.5 in a viewport 1080 wide at x 0 gives 1.5 * 0.5 *
    // 1080 = 810. Points behind the camera get mirrored x and y, so callers must look at the sign
    // of z.
    return {rect.x + (ndc.x + 1.0f) * 0.5f * rect.z, rect.y + (ndc.y + 1.0f) * 0.5f * rect.w,
            viewDepth};
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    const Vector4 rect = PixelRect();
    const Vector2 ndc((pixel.x - rect.x) / rect.z * 2.0f - 1.0f,
                      (pixel.y - rect.y) / rect.w * 2.0f - 1.0f);
    const Matrix4 clipToWorld = glm::inverse(WorldToClip());
    // Clip depth runs from -1 at the near plane to 1 at the far one.
    Vector4 nearPoint = clipToWorld * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = clipToWorld * Vector4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vector3(nearPoint), glm::normalize(Vector3(farPoint - nearPoint))};
}

void Camera::OnEnable() {
    JoinModule(*this, &RenderMembers::Cameras, _membership);
}

void Camera::OnDisable() {
    _membership.Leave();
}

}  // namespace engine
