#pragma once
// Told when a game starts and when one ends for good, by whoever keeps a record of the games
// played: the game itself never listens.

namespace game {

class GamesObserver {
public:
    virtual ~GamesObserver() = default;
    // An in-game world is about to be built, before anything of it is made: for a new game, a
    // resumed one or a continue.
    virtual void GameStarting() = 0;
    // The finish screen shows this final score: the field is full, or the miss throws ran out
    // and a continue may follow.
    virtual void GameFinished(int score) = 0;
    // The game ended for good: a full field, or a continue offer declined or run out.
    virtual void GameEnded() = 0;
};

}  // namespace game
