#pragma once
// A capsule along one object axis: Height is end to end, including both caps.

#include "engine/physics/collider.h"

namespace engine {

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    // Throws std::invalid_argument unless radius is positive and finite.
    void SetRadius(float radius);
    float Height() const { return _height; }
    // Throws std::invalid_argument unless height is positive and finite; a height below twice
    // the radius makes a sphere.
    void SetHeight(float height);
    CapsuleAxis Axis() const { return _axis; }
    void SetAxis(CapsuleAxis axis);
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);

    std::vector<ColliderPiece> BuildPieces(const Vector3& scale) const override;
    float SmallestExtent(const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleAxis _axis = CapsuleAxis::Y;
    Vector3 _center{0.0f};
};

}  // namespace engine
