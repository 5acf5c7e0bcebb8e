#pragma once
// Turns its object about its local forward (z) axis at rotationSpeed x 100 degrees a second,
// while the object's own flag is on.

#include "engine/scene/component.h"

namespace game {

class AlwaysRotate : public engine::Component {
public:
    float rotationSpeed = 0.0f;

protected:
    void Update() override;
};

}  // namespace game
