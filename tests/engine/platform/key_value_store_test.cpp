#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

TEST(KeyValueStoreTest, ValuesPersistAcrossInstances) {
    TemporaryFolder folder;
    const auto file = folder / "data/settings.json";
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.Has("MissThrows"));
        EXPECT_EQ(store.GetInt("MissThrows"), 0);
        store.SetInt("MissThrows", 0);
        store.SetInt("BattlePassNumber", -1);
        store.SetInt("HighScore", 2147483647);
    }
    KeyValueStore reopened(file);
    EXPECT_TRUE(reopened.Has("MissThrows")) << "a stored 0 is still present";
    EXPECT_EQ(reopened.GetInt("BattlePassNumber"), -1);
    EXPECT_EQ(reopened.GetInt("HighScore"), 2147483647);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"}) << "no temporary files are left";
}

struct CorruptCase {
    const char* Name;
    const char* Text;
    const char* Reason;
};

class CorruptStoreTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptStoreTest, FileIsSetAsideAndStoreStartsEmpty) {
    TemporaryFolder folder;
    const auto file = folder / "settings.json";
    std::ofstream(file) << GetParam().Text;
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_FALSE(store.Has("HighScore"));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(log.Contains(GetParam().Reason)) << log.Text();
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].filename().string().starts_with("settings.json.corrupt-"));
    EXPECT_EQ(Files::ReadAllText(aside[0]), GetParam().Text);
    EXPECT_TRUE(log.Contains(aside[0].string()));

    store.SetInt("HighScore", 5);
    EXPECT_EQ(KeyValueStore(file).GetInt("HighScore"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptStoreTest,
    ::testing::Values(
        CorruptCase{"NotJson", "{\"HighScore\": 12", "not valid JSON"},
        CorruptCase{"Empty", "", "not valid JSON"},
        CorruptCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        CorruptCase{"Fraction", "{\"HighScore\": 1.5}", "\"HighScore\" is not a 32-bit integer"},
        CorruptCase{"Text", "{\"HighScore\": \"7\"}", "\"HighScore\""},
        CorruptCase{"TooLarge", "{\"HighScore\": 4294967296}", "not a 32-bit integer"},
        CorruptCase{"TooSmall", "{\"HighScore\": -2147483649}", "not a 32-bit integer"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace engine
