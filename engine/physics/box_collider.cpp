/*
 * Turns a box's size and centre into one Bullet box piece at a given scale; setters store a value
 * and then call MarkShapeChanged.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_math.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    RequirePositive(size.x, "BoxCollider size x");
    RequirePositive(size.y, "BoxCollider size y");
    RequirePositive(size.z, "BoxCollider size z");
    // Reached after all three checks, so a throw leaves the old size whole.
    _size = size;
    MarkShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeChanged();
}

std::vector<ColliderPiece> BoxCollider::BuildPieces(const Vector3& scale) const {
    std::vector<ColliderPiece> pieces;
    // A mirroring scale is negative and half extents must not be, while the centre keeps the sign
    // and moves to the mirrored side.
    pieces.push_back({std::make_unique<btBoxShape>(ToBullet(0.5f * _size * glm::abs(scale))),
                      _center * scale, IdentityRotation()});
    return pieces;
}

float BoxCollider::SmallestExtent(const Vector3& scale) const {
    const Vector3 half = 0.5f * _size * glm::abs(scale);
    return std::min({half.x, half.y, half.z});
}

}  // namespace engine
