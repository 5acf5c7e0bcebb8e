#pragma once
// What a camera can see, for leaving out what it cannot: the six planes of its view volume,
// and the bounds of a mesh to test against them.

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned box in some space.
struct Bounds {
    Vector3 Min{0.0f};
    Vector3 Max{0.0f};

    // The smallest box around the points; an empty box at the origin for none.
    static Bounds Around(const std::vector<Vector3>& points);
};

class ViewVolume {
public:
    // The volume that the world-to-clip matrix maps into the clip cube.
    explicit ViewVolume(const Matrix4& worldToClip);

    // False only when the bounds, placed in the world by localToWorld, lies wholly outside.
    bool MaySee(const Bounds& localBounds, const Matrix4& localToWorld) const;

private:
    std::array<Vector4, 6> _planes;  // inside where dot(plane, (point, 1)) >= 0
};

}  // namespace engine
