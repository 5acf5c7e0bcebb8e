/*
 * Builds lists of milliseconds that start with the motor on and alternate from there. Named
 * haptics and the plain buzz are fixed lists, while a continuous one is computed by switching the
 * motor on for part of each short period.
 */
#include "engine/platform/vibration_pattern.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Short enough that a hand feels the pulses of a weak vibration as one.
constexpr int kPulseMilliseconds = 20;
// A longer buzz from a bad argument would be felt as a fault.
constexpr float kLongestSeconds = 5.0f;

}  // namespace

std::vector<int> VibrationPattern(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {8};
        case HapticType::LightImpact:
            return {12};
        case HapticType::RigidImpact:
            return {14};
        case HapticType::SoftImpact:
            return {18};
        case HapticType::MediumImpact:
            return {26};
        case HapticType::HeavyImpact:
            return {40};
        case HapticType::Success:
            return {20, 60, 30};
        case HapticType::Warning:
            return {30, 80, 30};
        case HapticType::Failure:
            return {40, 60, 40, 60, 40};
        case HapticType::None:
            break;
    }
    return {};
}

std::vector<int> ContinuousVibrationPattern(float intensity, float duration) {
    // Negated comparisons also turn NaN away.
    if (!(intensity > 0.0f) || !(duration > 0.0f)) {
        return {};
    }
    const int total = static_cast<int>(std::lround(std::min(duration, kLongestSeconds) * 1000.0f));
    // A weak intensity still gets a pulse: 0.01 rounds to 0 ms and is raised to 1.
    const int on =
        std::clamp(static_cast<int>(std::lround(std::min(intensity, 1.0f) * kPulseMilliseconds)), 1,
                   kPulseMilliseconds);
    // At full strength the gaps would be 0 ms long, so one unbroken buzz does.
    if (on == kPulseMilliseconds) {
        return {total};
    }
    std::vector<int> pattern;
    for (int start = 0; start < total; start += kPulseMilliseconds) {
        if (!pattern.empty()) {
            pattern.push_back(kPulseMilliseconds - on);
        }
        // The last pulse is cut at the total: intensity 0.75 for 0.05 s gives 15, 5, 15, 5, 10.
        pattern.push_back(std::min(on, total - start));
    }
    return pattern;
}

std::vector<int> PlainVibrationPattern() {
    return {400};
}

}  // namespace engine
