#pragma once
// A torus lying in the object's x-z plane around Center, made of capsules along its circle, so
// a ball can pass through the hole and bounce off the rim.

#include "engine/physics/collider.h"

namespace engine {

class RingCollider : public Collider {
public:
    float MajorRadius() const { return _majorRadius; }
    // Throws std::invalid_argument unless the radius is positive, finite and above the minor one.
    void SetMajorRadius(float radius);
    float MinorRadius() const { return _minorRadius; }
    // Throws std::invalid_argument unless the radius is positive, finite and below the major one.
    void SetMinorRadius(float radius);
    int SegmentCount() const { return _segmentCount; }
    // Throws std::invalid_argument below 3 segments.
    void SetSegmentCount(int count);
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& center);

    std::vector<ColliderPiece> BuildPieces(const Vector3& scale) const override;
    float SmallestExtent(const Vector3& scale) const override;

private:
    float _majorRadius = 0.5f;
    float _minorRadius = 0.05f;
    int _segmentCount = 16;
    Vector3 _center{0.0f};
};

}  // namespace engine
