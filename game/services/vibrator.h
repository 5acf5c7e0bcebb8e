#pragma once
// The one gate every haptic of the game goes through; silent while vibrations are switched off.

#include "engine/platform/haptics.h"

namespace game {

class SettingsProvider;

class Vibrator {
public:
    // The haptics service and the settings must outlive the vibrator.
    Vibrator(engine::Haptics& haptics, const SettingsProvider& settings);

    void Haptic(engine::HapticType hapticTypes);
    // Intensity and sharpness in 0..1, duration in seconds.
    void ContinuousHaptic(float intensity, float sharpness, float duration);

private:
    engine::Haptics& _haptics;
    const SettingsProvider& _settings;
};

}  // namespace game
