/*
 * Computes the height afresh each frame from the position stored in Awake, so no error builds up.
 */
#include "game/misc/sinusoid_movement.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/scene.h"

namespace game {

void SinusoidMovement::Awake() {
    _initialPosition = GetTransform().LocalPosition();
    // The range spans zero: the sign decides which way the object sets off, and a draw near zero
    // hardly moves it.
    amplitudeY = engine::Random::Shared().Range(-kLargestAmplitude, kLargestAmplitude);
}

void SinusoidMovement::Update() {
    time += GetScene().Time().DeltaTime;
    // x and z are rewritten too, so a local move made by other code is lost at the next Update.
    GetTransform().SetLocalPosition({_initialPosition.x,
                                     _initialPosition.y + amplitudeY * std::sin(time * omegaY),
                                     _initialPosition.z});
}

}  // namespace game
