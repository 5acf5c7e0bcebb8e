#pragma once
// A sphere around Center (object space); the radius grows with the largest axis of the scale.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    // Throws std::invalid_argument unless radius is positive and finite.
    void SetRadius(float radius);
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);

    // Where the sphere is now, at its object's current placement and scale.
    Vector3 WorldCenter() const;
    float WorldRadius() const;

    std::vector<ColliderPiece> BuildPieces(const Vector3& scale) const override;
    float SmallestExtent(const Vector3& scale) const override;

private:
    float _radius = 0.5f;
    Vector3 _center{0.0f};
};

}  // namespace engine
