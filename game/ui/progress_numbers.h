#pragma once
// How a basket number raised by a goal or a merge moves the progress bar: a number not above
// the game's highest fills a point, a new highest resets the row around it.

#include "game/records/score_records.h"
#include "game/ui/progress_bar.h"

namespace game {

void IncreaseProgressNumber(ProgressBar& progressBar, HighNumberInGameComponent& highNumber,
                            int number);

// 2^(log2(number) + 1) in floating point, truncated: twice the number for a power of two.
int NextProgressNumber(int number);

}  // namespace game
