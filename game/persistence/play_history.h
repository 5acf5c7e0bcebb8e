#pragma once
// What the records screen shows: running totals of every game that ended for good, the last
// games one by one for the chart, and the game in progress, counted as it is played so that a
// game resumed later (after a continue or a restart) goes on counting where it was.

#include <vector>

namespace game {

// One game: its final score, its goals, the highest number a basket of it reached and the most
// merges a single goal set off one after another.
struct GameRecord {
    int Score = 0;
    int Goals = 0;
    int HighestNumber = 0;
    int LongestChain = 0;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

struct PlayHistory {
    // The chart's length; older games live on in the totals only.
    static constexpr int kKeptGames = 30;

    int GamesPlayed = 0;
    int TotalGoals = 0;
    int BestScore = 0;
    int HighestNumber = 0;
    int LongestChain = 0;
    // Oldest first, at most kKeptGames.
    std::vector<GameRecord> LastGames;
    GameRecord Current;

    // Adds the game in progress to the totals and the last games, and starts a new one.
    void EndGame();
    // The index in LastGames of the first game with the best score there; -1 when there is none.
    int BestOfLastGames() const;

    friend bool operator==(const PlayHistory&, const PlayHistory&) = default;
};

}  // namespace game
