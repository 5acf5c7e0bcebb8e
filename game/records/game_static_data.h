#pragma once
// The gameplay tuning read from assets/game_static_data.json: field geometry, ball spots,
// aiming factors and the miss-throw refill period.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace game {

struct GameStaticData {
    engine::Vector3 MenuBallPreviewPosition{};
    engine::Vector3 DefaultBallSpawnPosition{};
    engine::Vector3 SecondBallOffset{};
    int ProgressLineCapacity = 0;
    int StacksCount = 0;
    float DistanceBetweenStacks = 0.0f;
    float YDistanceBetweenBaskets = 0.0f;
    float ZDistanceBetweenBaskets = 0.0f;
    int MaxBasketCountInStack = 0;
    int TrajectoryLength = 0;
    float RotationSensitivity = 0.0f;
    float ThrowForceMultiplier = 0.0f;
    float AddMissThrowsTimer = 0.0f;
};

// Both throw engine::DataFileError naming the file and the field that is missing, mistyped or
// outside the range that a working game needs.
GameStaticData LoadGameStaticData(const std::filesystem::path& file);
// The tuning of a file's text; fileName is what errors name.
GameStaticData ParseGameStaticData(std::string_view text, const std::string& fileName);

}  // namespace game
