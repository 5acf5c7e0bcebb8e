/*
 * Converts between Euler degrees and quaternions and compares results within a tolerance.
 * FromEuler multiplies three AngleAxis turns, and ToEuler reads the angles back from the matching
 * matrix.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle such as -1e-6 rounds to exactly 360 when 360 is added, so it becomes
    // 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion FromEuler(const Vector3& degrees) {
    const Quaternion qx = AngleAxis(degrees.x, kRight);
    const Quaternion qy = AngleAxis(degrees.y, kUp);
    const Quaternion qz = AngleAxis(degrees.z, kForward);
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m = Ry * Rx * Rz; its third column is the forward axis, its second row the up components.
    const float sinX = -m[2][1];
    const float x = std::asin(glm::clamp(sinX, -1.0f, 1.0f));
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or 270 degrees, y and z turn about the same line; z stays 0 and y takes
        // the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

bool NearlyEqual(const Vector3& a, const Vector3& b, float tolerance) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(tolerance)));
}

bool NearlyEqual(const Quaternion& a, const Quaternion& b, float tolerance) {
    // q and -q are the same rotation, so a dot product of -1 also counts as equal.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= tolerance;
}

}  // namespace engine
