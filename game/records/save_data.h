#pragma once
// The game in progress as the saved-game file holds it.

#include <vector>

namespace game {

struct SaveData {
    std::vector<std::vector<int>> BasketsInStacks;
    int Score = 0;
    int Progress = 0;
    int BallNumber = 0;
    int NextBallNumber = 0;

    friend bool operator==(const SaveData&, const SaveData&) = default;
};

}  // namespace game
