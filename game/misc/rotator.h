#pragma once
// Turns its object by Velocity (Euler degrees, local space) every frame, whatever the frame
// time: a decoration whose speed follows the frame rate.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class Rotator : public engine::Component {
public:
    engine::Vector3 Velocity{0.0f};

protected:
    void Update() override;
};

}  // namespace game
