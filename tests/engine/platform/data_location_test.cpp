#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

// The game's folder names, present and earlier.
std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& given) {
    return engine::ChooseDataFolder(given, "powerhoop", "basketball2048");
}

class DataLocationTest : public ::testing::Test {
protected:
    DataLocationTest() {
        const char* before = std::getenv("XDG_DATA_HOME");
        _previous = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        setenv("XDG_DATA_HOME", _home.Path().c_str(), 1);
    }
    ~DataLocationTest() override {
        if (_previous) {
            setenv("XDG_DATA_HOME", _previous->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    TemporaryFolder _home;
    LogCapture _log;

private:
    std::optional<std::string> _previous;
};

TEST_F(DataLocationTest, AGivenFolderWinsAndOtherwiseTheGamesOwnFolderIsUsed) {
    EXPECT_EQ(ChooseDataFolder(std::filesystem::path("/tmp/given")), "/tmp/given");
    EXPECT_EQ(ChooseDataFolder(std::nullopt), _home / "powerhoop");
}

// A player of the game under its earlier name keeps the settings and the saved game.
TEST_F(DataLocationTest, TheEarlierNamesFolderIsTakenOverOnce) {
    std::filesystem::create_directories(_home / "basketball2048" / "Save");
    std::ofstream(_home / "basketball2048" / "settings.json") << "{\"HighScore\":99}";
    EXPECT_EQ(ChooseDataFolder(std::nullopt), _home / "powerhoop");
    EXPECT_TRUE(std::filesystem::exists(_home / "powerhoop" / "settings.json"));
    EXPECT_FALSE(std::filesystem::exists(_home / "basketball2048"));

    // Once both exist, the game's own folder is kept as it is.
    std::filesystem::create_directories(_home / "basketball2048");
    EXPECT_EQ(ChooseDataFolder(std::nullopt), _home / "powerhoop");
    EXPECT_TRUE(std::filesystem::exists(_home / "basketball2048"));
}

}  // namespace
}  // namespace engine
