#pragma once
// Durations as the player sees them: whole seconds as "mm:ss" (minutes within the hour).

#include <string>

namespace game {

// Fractions of a second are dropped; a negative time reads as zero.
std::string MinutesSecondsText(float seconds);

}  // namespace game
