#pragma once
// The one line a headless run of the game prints at its end.

#include <string>

#include "game/records/play_tally.h"

namespace app {

// "summary: games finished 2, throws 31, goals 20, misses 11, merges 5, full fields 1,
// continues 1, best score 212"
std::string SummaryLine(const game::PlayTally& tally);

}  // namespace app
