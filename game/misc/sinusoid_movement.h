#pragma once
// Bobs its object up and down about where it was created, each with an amplitude of its own
// drawn at creation, so a group of them never moves in step.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class SinusoidMovement : public engine::Component {
public:
    static constexpr float kLargestAmplitude = 0.5f;

    // amplitudeX and omegaX move nothing; amplitudeY is replaced at creation.
    float amplitudeX = 0.0f;
    float amplitudeY = 0.1f;
    float omegaX = 1.0f;
    float omegaY = 1.0f;
    float time = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _initialPosition{0.0f};
};

}  // namespace game
