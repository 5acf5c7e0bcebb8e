#include "game/services/vibrator.h"

#include "game/services/settings_provider.h"

namespace game {

Vibrator::Vibrator(engine::Haptics& haptics) : _haptics(haptics) {}

void Vibrator::Haptic(engine::HapticType hapticTypes) {
    if (SettingsProvider::IsVibrationsOn()) {
        _haptics.Haptic(hapticTypes);
    }
}

void Vibrator::ContinuousHaptic(float intensity, float sharpness, float duration) {
    if (SettingsProvider::IsVibrationsOn()) {
        _haptics.ContinuousHaptic(intensity, sharpness, duration);
    }
}

}  // namespace game
