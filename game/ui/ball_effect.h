#pragma once
// The pulse of two flat rings at the throwing spot when a ball is thrown: they flash, rise,
// change size and fade out, then wait invisible at their resting place.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/sequence_handle.h"

namespace game {

class BallEffect : public engine::Component {
public:
    static constexpr float kFlashAlpha = 0.4f;
    static constexpr float kDuration = 0.3f;
    static constexpr float kSmallRise = 0.3f;
    static constexpr float kLargeRise = 0.4f;
    static constexpr float kSmallPeakScale = 0.9f;
    static constexpr float kLargePeakScale = 1.2f;
    static constexpr float kSmallRestScale = 0.7f;
    static constexpr float kLargeRestScale = 1.0f;

    // Each carries an engine::MeshRenderer whose material can fade.
    engine::Ref<engine::Transform> SmallRing;
    engine::Ref<engine::Transform> LargeRing;

    // A pulse still running is completed first, so quick throws never leave a ring raised.
    void Show();

private:
    engine::SequenceHandle _sequence;
};

}  // namespace game
