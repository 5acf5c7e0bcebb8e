#include <emscripten.h>

#include <vector>

#include "engine/platform/device_haptics.h"
#include "engine/platform/vibration_pattern.h"

// The page's vibration API. Without one (a desktop browser, node) nothing happens, and before
// the player's first touch the browser would refuse and complain, so it is not asked.
EM_JS(void, VibrateDevice, (const int* pattern, int count), {
    if (typeof navigator != 'object' || !navigator.vibrate ||
        (navigator.userActivation && !navigator.userActivation.hasBeenActive)) {
        return;
    }
    navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});

namespace engine {

namespace {

void Play(const std::vector<int>& pattern) {
    if (!pattern.empty()) {
        VibrateDevice(pattern.data(), static_cast<int>(pattern.size()));
    }
}

class WebHaptics : public Haptics {
public:
    void Haptic(HapticType type) override { Play(VibrationPattern(type)); }
    // A motor can only be on or off: sharpness has no say.
    void ContinuousHaptic(float intensity, float, float duration) override {
        Play(ContinuousVibrationPattern(intensity, duration));
    }
    void Vibrate() override { Play(PlainVibrationPattern()); }
};

}  // namespace

std::unique_ptr<Haptics> MakeDeviceHaptics() {
    return std::make_unique<WebHaptics>();
}

}  // namespace engine
