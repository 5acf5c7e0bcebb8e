/*
 * Keeps a sphere in object space and derives its scaled form on demand, as one Bullet piece or as
 * a world centre and radius. Changing a field marks the shape changed.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/scene/transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = RequirePositive(radius, "SphereCollider radius");
    MarkShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeChanged();
}

Vector3 SphereCollider::WorldCenter() const {
    return GetTransform().TransformPoint(_center);
}

float SphereCollider::WorldRadius() const {
    return _radius * LargestAxis(GetTransform().LossyScale());
}

std::vector<ColliderPiece> SphereCollider::BuildPieces(const Vector3& scale) const {
    std::vector<ColliderPiece> pieces;
    // The centre scales per axis but the radius by one factor, as a Bullet sphere cannot become an
    // ellipsoid: radius 0.5 at scale (1, 2, 1) gives 1.
    pieces.push_back({std::make_unique<btSphereShape>(_radius * LargestAxis(scale)),
                      _center * scale, IdentityRotation()});
    return pieces;
}

float SphereCollider::SmallestExtent(const Vector3& scale) const {
    return _radius * LargestAxis(scale);
}

}  // namespace engine
