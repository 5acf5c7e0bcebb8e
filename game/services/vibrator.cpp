#include "game/services/vibrator.h"

#include <stdexcept>

#include "game/services/settings_provider.h"

namespace game {

engine::Haptics* Vibrator::_haptics = nullptr;

void Vibrator::Bind(engine::Haptics& haptics) {
    _haptics = &haptics;
}

void Vibrator::Unbind() {
    _haptics = nullptr;
}

void Vibrator::Haptic(engine::HapticType hapticTypes) {
    if (SettingsProvider::IsVibrationsOn()) {
        Service()->Haptic(hapticTypes);
    }
}

void Vibrator::ContinuousHaptic(float intensity, float sharpness, float duration) {
    if (SettingsProvider::IsVibrationsOn()) {
        Service()->ContinuousHaptic(intensity, sharpness, duration);
    }
}

engine::Haptics* Vibrator::Service() {
    if (_haptics == nullptr) {
        throw std::logic_error("Vibrator: no haptics service is bound");
    }
    return _haptics;
}

}  // namespace game
