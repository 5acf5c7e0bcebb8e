#pragma once
// Haptics that only remember what was asked for: what tests read, and the desktop backend
// (a desktop has nothing to vibrate). Only the latest requests are kept, so a long session
// does not grow with its haptics.

#include <cstddef>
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
    // The most requests kept; past it the older half goes.
    static constexpr std::size_t kMaxRequests = 4096;

    void Haptic(HapticType type) override { Keep(type); }
    void ContinuousHaptic(float intensity, float sharpness, float duration) override {
        Keep(Continuous{intensity, sharpness, duration});
    }
    void Vibrate() override { Keep(Vibration{}); }

    // The latest requests, oldest first.
    const std::vector<Request>& Requests() const { return _requests; }
    void Clear() { _requests.clear(); }

private:
    void Keep(Request request) {
        if (_requests.size() == kMaxRequests) {
            _requests.erase(_requests.begin(), _requests.begin() + kMaxRequests / 2);
        }
        _requests.push_back(request);
    }

    std::vector<Request> _requests;
};

}  // namespace engine
