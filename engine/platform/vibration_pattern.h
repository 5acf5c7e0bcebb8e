#pragma once
// Haptics as a device that can only switch its motor on and off plays them (a browser's
// vibration API): milliseconds on, off, on, ... Strength becomes pulses of that share of time.

#include <vector>

#include "engine/platform/haptics.h"

namespace engine {

// Empty for HapticType::None.
std::vector<int> VibrationPattern(HapticType type);
// Intensity in [0, 1], duration in seconds; empty when there is nothing to feel.
std::vector<int> ContinuousVibrationPattern(float intensity, float duration);
// A plain buzz, as a phone's own.
std::vector<int> PlainVibrationPattern();

}  // namespace engine
