/*
 * Folds a finished game into the running totals and the short list of last games, and finds the
 * best game in that list.
 */
#include "game/persistence/play_history.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// Counts stop at the largest number the file holds rather than wrapping.
int SaturatingAdd(int total, int value) {
    // The limit is compared before adding, since the sum itself could overflow. This needs a value
    // of 0 or more.
    return total > std::numeric_limits<int>::max() - value ? std::numeric_limits<int>::max()
                                                           : total + value;
}

}  // namespace

void PlayHistory::EndGame() {
    GamesPlayed = SaturatingAdd(GamesPlayed, 1);
    TotalGoals = SaturatingAdd(TotalGoals, Current.Goals);
    BestScore = std::max(BestScore, Current.Score);
    HighestNumber = std::max(HighestNumber, Current.HighestNumber);
    LongestChain = std::max(LongestChain, Current.LongestChain);
    LastGames.push_back(Current);
    if (LastGames.size() > static_cast<std::size_t>(kKeptGames)) {
        // Each call adds one game, so dropping one is enough: the 31st pushes out the first.
        LastGames.erase(LastGames.begin());
    }
    Current = {};
}

int PlayHistory::BestOfLastGames() const {
    // On a tie the earliest wins: scores 5, 9, 9 give index 1.
    const auto best = std::max_element(
        LastGames.begin(), LastGames.end(),
        [](const GameRecord& a, const GameRecord& b) { return a.Score < b.Score; });
    return best == LastGames.end() ? -1 : static_cast<int>(best - LastGames.begin());
}

}  // namespace game
