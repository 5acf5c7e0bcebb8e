#pragma once
// The ball's size, shared by its themed models, the trajectory's ring mark and the ball
// template's collider, so that what the baskets catch is what the player sees.

namespace game {

inline constexpr float kBallRadius = 0.42f;

}  // namespace game
