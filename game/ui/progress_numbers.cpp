/*
 * Either advances the bar by a point or restarts it, a number equal to the highest counting as
 * progress.
 */
#include "game/ui/progress_numbers.h"

#include <cmath>

namespace game {

void IncreaseProgressNumber(ProgressBar& progressBar, HighNumberInGameComponent& highNumber,
                            int number) {
    if (highNumber.Number >= number) {
        progressBar.FillLastPointAndAddNew();
        return;
    }
    highNumber.Number = number;
    progressBar.Clear();
    // FillLastPoint throws on an empty row, so the cleared row needs this point before the next
    // fill.
    progressBar.AddPoint();
    progressBar.SetCurrentNumber(number);
    progressBar.SetNextNumber(NextProgressNumber(number));
}

int NextProgressNumber(int number) {
    return static_cast<int>(std::pow(2.0, std::log2(static_cast<double>(number)) + 1.0));
}

}  // namespace game
