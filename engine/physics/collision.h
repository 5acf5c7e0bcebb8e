#pragma once
// What a solid contact reports to the components of each side: the other side, and on enter
// the impulse the contact applied to this side in its first step and its points (exit has none).

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 Point{0.0f};
    Vector3 Normal{0.0f};     // points from the other side towards this one
    float Separation = 0.0f;  // negative while the shapes overlap
};

struct Collision {
    Collider* OtherCollider = nullptr;
    Rigidbody* OtherRigidbody = nullptr;  // null when the other side is static
    Vector3 Impulse{0.0f};                // sum of the impulses the contact applied to this side
    std::vector<ContactPoint> Contacts;
};

}  // namespace engine
