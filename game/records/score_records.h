#pragma once
// Records of numbers and score: the number of a ball or basket, the game's highest number and
// the progress bar's filled points, the score with its multiplier, the miss throws and the
// requests around them.

namespace game {

// The highest number of a ball or a basket. An equal pair at it neither doubles nor merges, so
// the points of a goal (the number times a multiplier of at most 3) and the progress bar's next
// number (twice it) stay within an int.
inline constexpr int kHighestNumber = 1 << 29;

// Whether two equal numbers make one of twice it: baskets that hold one, below the highest.
constexpr bool CanDouble(int number) {
    return number >= 2 && number < kHighestNumber;
}

// A power of two on balls and baskets; 0 on an empty basket.
struct NumberComponent {
    int Number = 0;
};

struct HighNumberInGameComponent {
    int Number = 0;
};

// The progress bar's filled points, kept beside the game's highest number; the save keeps it.
struct ProgressComponent {
    int Filled = 0;
};

// AddMultiplier below 2 grants no multiplier.
struct AddScoreRequest {
    int Value = 0;
    int AddMultiplier = 0;
};

struct ScoreComponent {
    int Score = 0;
};

struct ScoreMultiplierComponent {
    int Multiplier = 0;
    float TimeLeft = 0.0f;
    int UpdateTimes = 0;
};

struct MissThrowsComponent {
    int LeftMissThrows = 0;
};

struct CheckParticlesRequest {};
struct UpdateProgressBarRequest {};

struct GetBattlePassItemRequest {
    int Number = 0;
};

}  // namespace game
