/*
 * Passes haptics on only while the vibration setting is on, asking at every call; the haptics and
 * settings are held by reference and must outlive it.
 */
#include "game/services/vibrator.h"

#include "game/services/settings_provider.h"

namespace game {

Vibrator::Vibrator(engine::Haptics& haptics, const SettingsProvider& settings)
    : _haptics(haptics), _settings(settings) {}

void Vibrator::Haptic(engine::HapticType hapticTypes) {
    if (_settings.IsVibrationsOn()) {
        _haptics.Haptic(hapticTypes);
    }
}

void Vibrator::ContinuousHaptic(float intensity, float sharpness, float duration) {
    // Checked only at the start: switching vibrations off later sends nothing to stop a running
    // haptic.
    if (_settings.IsVibrationsOn()) {
        _haptics.ContinuousHaptic(intensity, sharpness, duration);
    }
}

}  // namespace game
