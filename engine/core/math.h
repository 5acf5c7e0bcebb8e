#pragma once
// Vectors and rotations in the engine's convention: x right, y up, z forward (left-handed);
// Euler angles are degrees applied about z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

inline Quaternion IdentityRotation() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quaternion FromEuler(const Vector3& degrees);
// Euler angles in degrees (each in [0, 360)) that FromEuler turns back into the rotation.
Vector3 ToEuler(const Quaternion& rotation);
// Rotation by `degrees` about `axis` (need not be unit length).
Quaternion AngleAxis(float degrees, const Vector3& axis);

bool NearlyEqual(const Vector3& a, const Vector3& b, float tolerance = 1e-4f);
bool NearlyEqual(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f);

}  // namespace engine
