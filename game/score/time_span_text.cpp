/*
 * Formats seconds as padded minutes and seconds: 125.9 gives 02:05, and 3600 wraps to 00:00.
 */
#include "game/score/time_span_text.h"

#include <algorithm>
#include <cstdio>

namespace game {

std::string MinutesSecondsText(float seconds) {
    const auto whole = static_cast<long long>(std::max(0.0f, seconds));
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

}  // namespace game
