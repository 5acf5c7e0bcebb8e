#pragma once
// Haptics that only remember what was asked for: what tests read, and the desktop backend
// (a desktop has nothing to vibrate).

#include <variant>
#include <vector>

#include "engine/platform/haptics.h"

namespace engine {

class RecordingHaptics : public Haptics {
public:
    struct Continuous {
        float Intensity = 0.0f;
        float Sharpness = 0.0f;
        float Duration = 0.0f;
        bool operator==(const Continuous&) const = default;
    };
    struct Vibration {
        bool operator==(const Vibration&) const = default;
    };
    using Request = std::variant<HapticType, Continuous, Vibration>;

    void Haptic(HapticType type) override { _requests.emplace_back(type); }
    void ContinuousHaptic(float intensity, float sharpness, float duration) override {
        _requests.emplace_back(Continuous{intensity, sharpness, duration});
    }
    void Vibrate() override { _requests.emplace_back(Vibration{}); }

    const std::vector<Request>& Requests() const { return _requests; }
    void Clear() { _requests.clear(); }

private:
    std::vector<Request> _requests;
};

}  // namespace engine
