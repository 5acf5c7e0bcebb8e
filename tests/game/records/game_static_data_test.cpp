/*
 * Checks that LoadGameStaticData reads the shipped JSON asset into the expected values and rejects
 * bad input with engine::DataFileError. The failure cases start from the shipped file, change or
 * remove one field, write the result to a temporary folder and load that copy. Because the rest of
 * the copy stays as shipped, the error can be tied to the one changed field. The message must name
 * both the file and the field's problem.
 */
#include "game/records/game_static_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/core/json_fields.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

const std::filesystem::path kShippedFile =
    std::filesystem::path(PROJECT_ASSETS_DIR) / "game_static_data.json";

// Pins the shipped tuning values, so a deliberate change to the asset needs the same change here.
// EXPECT_FLOAT_EQ allows a few units of rounding in the last place.
TEST(GameStaticDataTest, ShippedAssetLoads) {
    const GameStaticData data = LoadGameStaticData(kShippedFile);
    EXPECT_EQ(data.MenuBallPreviewPosition, engine::Vector3(0.0f, 4.52f, -10.71f));
    EXPECT_EQ(data.DefaultBallSpawnPosition, engine::Vector3(0.0f, 1.06f, -9.23f));
    EXPECT_EQ(data.SecondBallOffset, engine::Vector3(1.6f, 0.0f, 0.0f));
    EXPECT_EQ(data.ProgressLineCapacity, 10);
    EXPECT_EQ(data.StacksCount, 3);
    EXPECT_FLOAT_EQ(data.DistanceBetweenStacks, 2.6f);
    EXPECT_FLOAT_EQ(data.YDistanceBetweenBaskets, 1.7f);
    EXPECT_FLOAT_EQ(data.ZDistanceBetweenBaskets, 0.3f);
    EXPECT_EQ(data.MaxBasketCountInStack, 4);
    EXPECT_EQ(data.TrajectoryLength, 40);
    EXPECT_FLOAT_EQ(data.RotationSensitivity, 0.14f);
    EXPECT_FLOAT_EQ(data.ThrowForceMultiplier, 6.25f);
    EXPECT_FLOAT_EQ(data.AddMissThrowsTimer, 60.0f);
}

// A file that can't be opened must raise the same exception type as one with bad content, so a
// caller can handle both with one catch.
TEST(GameStaticDataTest, MissingFileIsADataFileError) {
    engine::TemporaryFolder folder;
    EXPECT_THROW(LoadGameStaticData(folder / "absent.json"), engine::DataFileError);
}

// One change to the shipped data and the text its error must contain. The value is any JSON type,
// so a case can also give a field the wrong type.
struct BrokenCopy {
    const char* field;
    nlohmann::json value;  // null removes the field
    const char* error;     // the field's path and the problem
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCopy. Without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenCopy& broken, std::ostream* out) {
    *out << broken.error;
}

class GameStaticDataBrokenTest : public ::testing::TestWithParam<BrokenCopy> {};

TEST_P(GameStaticDataBrokenTest, ErrorNamesFileFieldAndProblem) {
    const BrokenCopy& broken = GetParam();
    nlohmann::json json = nlohmann::json::parse(std::ifstream(kShippedFile));
    if (broken.value.is_null()) {
        json.erase(broken.field);
    } else {
        json[broken.field] = broken.value;
    }
    engine::TemporaryFolder folder;
    const auto file = folder / "game_static_data.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(file) << json.dump();
    try {
        LoadGameStaticData(file);
        FAIL() << "expected engine::DataFileError";
    } catch (const engine::DataFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        // A substring search, so a case may give just the start of the problem and leave out the
        // tail, such as the ", is 2" that reports the value found.
        EXPECT_NE(message.find(broken.error), std::string::npos) << message;
    }
}

// The numbers sit at the edges of the checks: 2 is just below the minimum of 3,
// 18446744073709551615 doesn't fit 32 bits, and 1e39 is a valid double but too large for a float.
// Braced values such as {0, 1} become JSON arrays.
INSTANTIATE_TEST_SUITE_P(
    Fields, GameStaticDataBrokenTest,
    ::testing::Values(
        BrokenCopy{"MenuBallPreviewPosition", nullptr, "MenuBallPreviewPosition: missing"},
        BrokenCopy{
            "DefaultBallSpawnPosition", {0, 1}, "DefaultBallSpawnPosition: expected an array of 3"},
        BrokenCopy{"SecondBallOffset", {1, "0", 0}, "SecondBallOffset[1]: expected a number"},
        BrokenCopy{"ProgressLineCapacity", 2, "ProgressLineCapacity: must be from 3 to 100, is 2"},
        BrokenCopy{"ProgressLineCapacity", 2147483647,
                   "ProgressLineCapacity: must be from 3 to 100"},
        BrokenCopy{"ProgressLineCapacity", 10.5, "ProgressLineCapacity: expected an integer"},
        BrokenCopy{"StacksCount", 0, "StacksCount: must be from 1 to 10, is 0"},
        BrokenCopy{"StacksCount", 2147483647, "StacksCount: must be from 1 to 10"},
        BrokenCopy{"StacksCount", 18446744073709551615u, "StacksCount: expected a 32-bit integer"},
        BrokenCopy{"StacksCount", nullptr, "StacksCount: missing"},
        BrokenCopy{"DistanceBetweenStacks", 0,
                   "DistanceBetweenStacks: must be from 0.5 to 20, is 0"},
        BrokenCopy{"DistanceBetweenStacks", -2.6, "DistanceBetweenStacks: must be from 0.5 to 20"},
        BrokenCopy{"DistanceBetweenStacks", 1e39,
                   "DistanceBetweenStacks: expected a finite number"},
        BrokenCopy{"YDistanceBetweenBaskets", 0, "YDistanceBetweenBaskets: must be from 0.5 to 20"},
        BrokenCopy{"YDistanceBetweenBaskets", "1.7", "YDistanceBetweenBaskets: expected a number"},
        BrokenCopy{"ZDistanceBetweenBaskets", nullptr, "ZDistanceBetweenBaskets: missing"},
        BrokenCopy{"ZDistanceBetweenBaskets", -1.2,
                   "ZDistanceBetweenBaskets: must be from 0.1 to 20"},
        BrokenCopy{"MenuBallPreviewPosition",
                   {0, 1e6, 0},
                   "MenuBallPreviewPosition[1]: must be from -100 to 100"},
        BrokenCopy{"MaxBasketCountInStack", 0, "MaxBasketCountInStack: must be from 1 to 10, is 0"},
        BrokenCopy{"MaxBasketCountInStack", 2147483647,
                   "MaxBasketCountInStack: must be from 1 to 10"},
        BrokenCopy{"TrajectoryLength", 0, "TrajectoryLength: must be from 1 to 500, is 0"},
        BrokenCopy{"TrajectoryLength", 2147483647, "TrajectoryLength: must be from 1 to 500"},
        BrokenCopy{"RotationSensitivity", 0, "RotationSensitivity: must be from 0.001 to 10"},
        BrokenCopy{"RotationSensitivity", true, "RotationSensitivity: expected a number"},
        BrokenCopy{"ThrowForceMultiplier", nullptr, "ThrowForceMultiplier: missing"},
        BrokenCopy{"ThrowForceMultiplier", -4.2, "ThrowForceMultiplier: must be from 0.01 to 100"},
        BrokenCopy{"AddMissThrowsTimer", 0, "AddMissThrowsTimer: must be from 1 to 86400, is 0"},
        BrokenCopy{"AddMissThrowsTimer", 1e39, "AddMissThrowsTimer: expected a finite number"}),
    [](const ::testing::TestParamInfo<BrokenCopy>& info) {
        // Test names must be unique within the suite, and several cases share a field, so the
        // index is added: the first StacksCount case is StacksCount_6.
        return std::string(info.param.field) + "_" + std::to_string(info.index);
    });

}  // namespace
}  // namespace game
