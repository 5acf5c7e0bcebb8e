/*
 * Builds one Bullet capsule piece from a radius, an end-to-end height and an axis, at the scale it
 * is given. Setters store their value and then call MarkShapeChanged, and ScaledRadius feeds both
 * the piece and its smallest extent.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

int AxisIndex(CapsuleAxis axis) {
    // Relies on X, Y, Z being declared in that order, as the result indexes a vector's components.
    return static_cast<int>(axis);
}

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    _radius = RequirePositive(radius, "CapsuleCollider radius");
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = RequirePositive(height, "CapsuleCollider height");
    MarkShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    _axis = axis;
    MarkShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeChanged();
}

// The caps stay round under uneven scale by taking the larger of the two scales across the axis: a
// Y capsule of radius 0.5 at scale (2, 1, 3) gets 1.5.
float CapsuleCollider::ScaledRadius(const Vector3& scale) const {
    const Vector3 size = glm::abs(scale);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != AxisIndex(_axis)) {
            across = std::max(across, size[i]);
        }
    }
    return _radius * across;
}

std::vector<ColliderPiece> CapsuleCollider::BuildPieces(const Vector3& scale) const {
    const float radius = ScaledRadius(scale);
    const float length = _height * std::abs(scale[AxisIndex(_axis)]);
    // Bullet wants the distance between the cap centres: height 2 with radius 0.5 leaves 1.
    // Clamping at 0 turns a too short capsule into a sphere.
    const float between = std::max(0.0f, length - 2.0f * radius);
    std::unique_ptr<btCollisionShape> shape;
    switch (_axis) {
        case CapsuleAxis::X:
            shape = std::make_unique<btCapsuleShapeX>(radius, between);
            break;
        case CapsuleAxis::Y:
            shape = std::make_unique<btCapsuleShape>(radius, between);
            break;
        case CapsuleAxis::Z:
            shape = std::make_unique<btCapsuleShapeZ>(radius, between);
            break;
    }
    std::vector<ColliderPiece> pieces;
    pieces.push_back({std::move(shape), _center * scale, IdentityRotation()});
    return pieces;
}

float CapsuleCollider::SmallestExtent(const Vector3& scale) const {
    return ScaledRadius(scale);
}

}  // namespace engine
