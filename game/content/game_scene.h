#pragma once
// Where the authored scene puts its camera and its out-of-field zone, so that every basket
// place, the throwing spot and the menu's preview ball are in view and a missed ball always
// falls into the zone. BuildGameScene (game_content.h) builds it.

#include "engine/core/math.h"

namespace game {

struct GameSceneLayout {
    static constexpr float kFieldOfView = 70.0f;
    // Twice the earth's: balls lobbed into the stacks land in under two seconds.
    static constexpr engine::Vector3 kGravity{0.0f, -19.62f, 0.0f};
    static constexpr engine::Vector3 kCameraPosition{0.0f, 6.0f, -15.0f};
    static constexpr float kCameraPitch = 22.0f;  // degrees, looking down
    // The brake line's parent waits out of view; games slide it up to y -11, where it runs under
    // the throwing spot, clear of the bottom edge.
    static constexpr engine::Vector3 kBrakeLineRest{0.0f, -50.0f, 0.0f};
    // The top face of the out-of-field trigger, below the throwing spot and every basket.
    static constexpr float kConstraintTop = -7.0f;
    static constexpr engine::Vector3 kConstraintSize{80.0f, 12.0f, 80.0f};
    // Far from the field: only the small miss-throw camera looks at the ball model there.
    static constexpr engine::Vector3 kMissThrowsBallSpot{0.0f, 200.0f, 0.0f};
};

}  // namespace game
