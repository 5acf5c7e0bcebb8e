#pragma once
// Where the parts of a basket sit in its local space, shared by the themed models and the
// basket template's colliders so that what the ball hits is what the player sees. The ring
// sticks out towards the camera (-z) from the lower part of the shield, like a real hoop.

#include "engine/core/math.h"
#include "engine/physics/cloth.h"

namespace game::basket_layout {

inline const engine::Vector3 kShieldSize{2.2f, 1.5f, 0.1f};
inline const engine::Vector3 kShieldCenter{0.0f, 0.45f, 0.0f};

// A hole of 1.5 lets the ball (kBallRadius) drop through cleanly but not by chance.
inline constexpr float kRingMajorRadius = 0.8f;
inline constexpr float kRingMinorRadius = 0.05f;
inline const engine::Vector3 kRingCenter{0.0f, 0.0f, -(0.05f + 0.06f + kRingMajorRadius)};

inline const engine::NetShape kNet{6, 16, kRingMajorRadius - 0.02f, 0.42f, 0.75f};

// Inside the ring, below its rim: a ball's centre must be through the hole to reach it.
inline const engine::Vector3 kGoalZoneSize{0.9f, 0.2f, 0.9f};
inline const engine::Vector3 kGoalZoneOffset{0.0f, -0.5f, 0.0f};

// The number is written on the shield's upper half, just in front of its face.
inline const engine::Vector3 kNumberOffset{0.0f, 0.3f, -(kShieldSize.z / 2.0f + 0.02f)};

}  // namespace game::basket_layout
