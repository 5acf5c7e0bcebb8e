#pragma once
// A shake of a Vector3 value: it jumps between random offsets around the start value a set
// number of times per second, optionally fading out, and ends exactly on the start value.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_node.h"

namespace engine {

struct ShakeSettings {
    float Duration = 1.0f;
    // Largest offset along each axis.
    Vector3 Strength{1.0f};
    // Direction changes per second.
    float Vibrato = 10.0f;
    // How far, in degrees, each new direction may stray from the reverse of the previous one.
    float RandomnessDegrees = 90.0f;
    bool FadeOut = true;
};

class ShakeTween final : public TweenNode {
public:
    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               const ShakeSettings& settings);

protected:
    void Capture() override;
    void Render(float loopTime) override;
    void Rewind() override;

private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    // Offsets at evenly spaced times; the first and the last are zero.
    std::vector<Vector3> _offsets;
    Vector3 _start{0.0f};
};

}  // namespace engine
