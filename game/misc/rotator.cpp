/*
 * Adds the same turn on each Update: a Velocity.z of 2 makes 120 degrees in 60 frames.
 */
#include "game/misc/rotator.h"

#include "engine/scene/transform.h"

namespace game {

void Rotator::Update() {
    GetTransform().Rotate(Velocity, engine::Space::Self);
}

}  // namespace game
