#pragma once
// The one gate every haptic of the game goes through; silent while vibrations are switched off.

#include "engine/platform/haptics.h"

namespace game {

class Vibrator {
public:
    Vibrator() = delete;

    // The service must outlive the binding; Unbind before it goes.
    static void Bind(engine::Haptics& haptics);
    static void Unbind();

    // Both throw std::logic_error when vibrations are on and no service is bound.
    static void Haptic(engine::HapticType hapticTypes);
    // Intensity and sharpness in 0..1, duration in seconds.
    static void ContinuousHaptic(float intensity, float sharpness, float duration);

private:
    static engine::Haptics* Service();

    static engine::Haptics* _haptics;
};

}  // namespace game
