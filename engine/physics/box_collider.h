#pragma once
// An axis-aligned box in object space, of Size around Center.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 Size() const { return _size; }
    // Throws std::invalid_argument unless every side is positive and finite.
    void SetSize(const Vector3& size);
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);

    std::vector<ColliderPiece> BuildPieces(const Vector3& scale) const override;
    float SmallestExtent(const Vector3& scale) const override;

private:
    Vector3 _size{1.0f};
    Vector3 _center{0.0f};
};

}  // namespace engine
