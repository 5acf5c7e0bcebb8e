/*
 * Keeps the bar and the progress record in step: IncreaseProgressNumber either fills a point or,
 * for a new highest number, resets both through the other functions and relabels the bar.
 */
#include "game/ui/progress_numbers.h"

#include <algorithm>
#include <cmath>

namespace game {

void IncreaseProgressNumber(ProgressBar& progressBar, HighNumberInGameComponent& highNumber,
                            ProgressComponent& progress, int capacity, int number) {
    if (highNumber.Number >= number) {
        FillProgressPoint(progressBar, progress, capacity);
        return;
    }
    highNumber.Number = number;
    ResetProgress(progressBar, progress);
    progressBar.SetCurrentNumber(number);
    progressBar.SetNextNumber(NextProgressNumber(number));
}

void FillProgressPoint(ProgressBar& progressBar, ProgressComponent& progress, int capacity) {
    // The capacity passed in has to match the bar's own; at 10, Filled climbs to 9 and stays
    // there.
    progressBar.FillLastPointAndAddNew();
    // The last point of a row stays open.
    progress.Filled = std::min(progress.Filled + 1, capacity - 1);
}

void ResetProgress(ProgressBar& progressBar, ProgressComponent& progress) {
    progressBar.Clear();
    progressBar.AddPoint();
    progress.Filled = 0;
}

int NextProgressNumber(int number) {
    // For 8, log2 is 3 and 2^4 is 16. The number has to be positive, since zero and below have no
    // finite logarithm.
    return static_cast<int>(std::pow(2.0, std::log2(static_cast<double>(number)) + 1.0));
}

}  // namespace game
