/*
 * Culls boxes against a camera's view volume. The constructor takes six planes from the matrix
 * once, and MaySee tests a box against them in world space. The test errs towards visible: a box
 * near a corner of the volume may pass while lying outside.
 */
#include "engine/render/view_volume.h"

#include <cmath>

namespace engine {

Bounds Bounds::Around(const std::vector<Vector3>& points) {
    if (points.empty()) {
        return {};
    }
    // Starting from a real point keeps the origin out of the box unless the points surround it.
    Bounds box{points.front(), points.front()};
    for (const Vector3& point : points) {
        box.Min = glm::min(box.Min, point);
        box.Max = glm::max(box.Max, point);
    }
    return box;
}

ViewVolume::ViewVolume(const Matrix4& worldToClip) {
    const auto row = [&worldToClip](int i) {
        return Vector4(worldToClip[0][i], worldToClip[1][i], worldToClip[2][i], worldToClip[3][i]);
    };
    // A point is in view where -w <= x, y, z <= w in clip space.
    for (int axis = 0; axis < 3; ++axis) {
        // For x, -w <= x becomes dot(row(3) + row(0), point) >= 0.
        _planes[2 * axis] = row(3) + row(axis);
        _planes[2 * axis + 1] = row(3) - row(axis);
    }
}

bool ViewVolume::MaySee(const Bounds& localBounds, const Matrix4& localToWorld) const {
    const Vector3 localCentre = 0.5f * (localBounds.Min + localBounds.Max);
    const Vector3 localHalf = 0.5f * (localBounds.Max - localBounds.Min);
    const Vector3 centre(localToWorld * Vector4(localCentre, 1.0f));
    Vector3 half(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values make the world box enclose the rotated one: half sizes of 1 turned by 45
        // degrees reach about 1.41.
        half += glm::abs(Vector3(localToWorld[axis])) * localHalf[axis];
    }
    for (const Vector4& plane : _planes) {
        const Vector3 normal(plane);
        // The planes are not normalised, which is fine because only the sign counts.
        if (glm::dot(normal, centre) + plane.w + glm::dot(glm::abs(normal), half) < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
