/*
 * Cuts a time down to whole seconds and prints its minutes and seconds, with CountdownText
 * rounding up first.
 */
#include "game/score/time_span_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string MinutesSecondsText(float seconds) {
    // Hours drop out below: 3725 seconds is 62 minutes and 5 seconds, and 62 % 60 leaves 2, giving
    // "02:05".
    const auto whole = static_cast<long long>(std::max(0.0f, seconds));
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

std::string CountdownText(float seconds) {
    // 4.2 seconds becomes 5 and reads "00:05".
    return MinutesSecondsText(std::ceil(seconds));
}

}  // namespace game
