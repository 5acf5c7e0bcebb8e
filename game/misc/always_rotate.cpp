/*
 * Scales the turn by the frame time, so the speed does not follow the frame rate.
 */
#include "game/misc/always_rotate.h"

#include "engine/scene/scene.h"

namespace game {

void AlwaysRotate::Update() {
    if (!Object().ActiveSelf()) {
        return;
    }
    // A rotationSpeed of 0.5 and a frame of 0.02 seconds give 1 degree.
    const float degrees = rotationSpeed * 100.0f * GetScene().Time().DeltaTime;
    GetTransform().Rotate(engine::Vector3(0.0f, 0.0f, 1.0f), degrees, engine::Space::Self);
}

}  // namespace game
