#pragma once
// How a basket number raised by a goal or a merge moves the progress bar and its record: a
// number not above the game's highest fills a point, a new highest resets the row around it.

#include "game/records/score_records.h"
#include "game/ui/progress_bar.h"

namespace game {

void IncreaseProgressNumber(ProgressBar& progressBar, HighNumberInGameComponent& highNumber,
                            ProgressComponent& progress, int capacity, int number);

// Fills the bar's open point and counts it. A full row of `capacity` points counts no more: its
// overflow shows only on the bar's counter, which no save keeps.
void FillProgressPoint(ProgressBar& progressBar, ProgressComponent& progress, int capacity);

// Leaves the bar with one open point and the record with nothing filled.
void ResetProgress(ProgressBar& progressBar, ProgressComponent& progress);

// 2^(log2(number) + 1) in floating point, truncated: twice the number for a power of two.
int NextProgressNumber(int number);

}  // namespace game
