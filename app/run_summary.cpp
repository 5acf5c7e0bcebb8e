/*
 * Builds the closing line from the tally as labelled numbers in a fixed order; it adds no line
 * break, so ending the line is left to the caller.
 */
#include "app/run_summary.h"

namespace app {

std::string SummaryLine(const game::PlayTally& tally) {
    return "summary: games finished " + std::to_string(tally.GamesFinished) + ", throws " +
           std::to_string(tally.Throws) + ", goals " + std::to_string(tally.Goals) + ", misses " +
           std::to_string(tally.Misses) + ", merges " + std::to_string(tally.Merges) +
           ", full fields " + std::to_string(tally.FullFields) + ", continues " +
           std::to_string(tally.Continues) + ", best score " + std::to_string(tally.BestScore);
}

}  // namespace app
