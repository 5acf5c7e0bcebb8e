#pragma once
// What happened in play, counted for runs that report a summary at their end (soak runs,
// balancing). The systems add to it only when the services carry one.

namespace game {

struct PlayTally {
    // Games that ended for good: a full field, or a continue offer declined or run out.
    int GamesFinished = 0;
    int Throws = 0;
    int Goals = 0;
    int Misses = 0;
    int Merges = 0;
    // Games that ended on a full field, and continue offers taken.
    int FullFields = 0;
    int Continues = 0;
    // The best final score of any finish.
    int BestScore = 0;
};

}  // namespace game
