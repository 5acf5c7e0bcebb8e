#pragma once
// Durations as the player sees them: whole seconds as "mm:ss" (minutes within the hour).

#include <string>

namespace game {

// Fractions of a second are dropped; a negative time reads as zero.
std::string MinutesSecondsText(float seconds);
// The same for a countdown still running: the seconds it has yet to run, a started one counted
// whole, so it reads "00:00" only once it is over.
std::string CountdownText(float seconds);

}  // namespace game
