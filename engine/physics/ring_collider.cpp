/*
 * Approximates a torus by a closed chain of Bullet capsules, one along each chord between
 * neighbouring points of the circle. The setters check a value before storing it, so a throw
 * leaves the collider as it was, then mark the shape changed. BuildPieces works only from the
 * stored fields and the given scale.
 */
#include "engine/physics/ring_collider.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

// The rotation that turns +y (a Bullet capsule's axis) onto a direction perpendicular to it.
Quaternion FromUpTo(const Vector3& direction) {
    // Needs a unit direction: w = 1 with a unit cross product normalises to a quarter turn. For +x
    // the cross product is (0, 0, -1), so +y turns by -90 degrees about z onto +x.
    return glm::normalize(Quaternion(1.0f, glm::cross(kUp, direction)));
}

}  // namespace

void RingCollider::SetMajorRadius(float radius) {
    RequirePositive(radius, "RingCollider major radius");
    // Order matters when changing both radii: from 0.5 and 0.05, reaching 3 and 1 takes the major
    // radius first, reaching 0.04 and 0.01 the minor one.
    if (radius <= _minorRadius) {
        throw std::invalid_argument("RingCollider major radius must exceed the minor radius");
    }
    _majorRadius = radius;
    MarkShapeChanged();
}

void RingCollider::SetMinorRadius(float radius) {
    RequirePositive(radius, "RingCollider minor radius");
    if (radius >= _majorRadius) {
        throw std::invalid_argument("RingCollider minor radius must be below the major radius");
    }
    _minorRadius = radius;
    MarkShapeChanged();
}

void RingCollider::SetSegmentCount(int count) {
    if (count < 3) {
        throw std::invalid_argument("RingCollider needs at least 3 segments, got " +
                                    std::to_string(count));
    }
    _segmentCount = count;
    MarkShapeChanged();
}

void RingCollider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeChanged();
}

std::vector<ColliderPiece> RingCollider::BuildPieces(const Vector3& scale) const {
    const float tube = _minorRadius * LargestAxis(scale);
    const Vector3 center = _center * scale;
    auto pointAt = [&](int index) {
        const float angle =
            2.0f * glm::pi<float>() * static_cast<float>(index) / static_cast<float>(_segmentCount);
        return center + Vector3(std::cos(angle) * _majorRadius * scale.x, 0.0f,
                                std::sin(angle) * _majorRadius * scale.z);
    };
    std::vector<ColliderPiece> pieces;
    for (int i = 0; i < _segmentCount; ++i) {
        const Vector3 from = pointAt(i);
        const Vector3 to = pointAt(i + 1);
        const float length = glm::length(to - from);
        if (length <= 0.0f) {
            continue;  // flattened by a zero scale
        }
        // Bullet measures a capsule's length between its cap centres, so neighbouring caps overlap
        // on the shared ring point and leave no gap at the bend.
        pieces.push_back({std::make_unique<btCapsuleShape>(tube, length), 0.5f * (from + to),
                          FromUpTo((to - from) / length)});
    }
    return pieces;
}

float RingCollider::SmallestExtent(const Vector3& scale) const {
    return _minorRadius * LargestAxis(scale);
}

}  // namespace engine
