#pragma once
// The text of the history file: one compact JSON object of the totals, the last games and the
// game in progress. The reader refuses a file that no real history can be: a member missing or
// of the wrong type, a negative count, a highest number that is no power of two, more last
// games than are kept or than were played, or a last game beyond the totals.

#include <string>
#include <string_view>

#include "game/persistence/play_history.h"

namespace game {

std::string SerializePlayHistory(const PlayHistory& history);

// Throws engine::DataFileError naming the file and the member.
PlayHistory ParsePlayHistory(std::string_view text, const std::string& fileName);

}  // namespace game
