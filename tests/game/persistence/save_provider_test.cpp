#include "game/persistence/save_provider.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

const SaveData kGame{{{2, 8}, {4}}, 120, 3, 4, 2};
const std::string kGameText =
    R"({"BasketsInStacks":[[2,8],[4]],"Score":120,"Progress":3,"BallNumber":4,"NextBallNumber":2})";

class SaveProviderTest : public ::testing::Test {
protected:
    void WriteSaveFile(const std::string& text) {
        engine::Files::CreateDirectories(_provider.PathToSaveFolder());
        std::ofstream(_provider.PathToSaveFile(), std::ios::binary) << text;
    }

    std::string ReadSaveFile() const {
        return engine::Files::ReadAllText(_provider.PathToSaveFile());
    }

    // Files in the save folder other than the save file itself.
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(_provider.PathToSaveFolder())) {
            if (entry.path() != _provider.PathToSaveFile()) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    engine::LogCapture _quiet;
    engine::TemporaryFolder _folder;
    SaveProvider _provider{_folder.Path()};
};

TEST_F(SaveProviderTest, PathsAreTheSaveFolderAndFileUnderTheDataFolder) {
    EXPECT_EQ(_provider.PathToSaveFolder(), _folder / "Save");
    EXPECT_EQ(_provider.PathToSaveFile(), _folder / "Save" / "GameSave.txt");
}

TEST_F(SaveProviderTest, SaveWritesOneCompactObjectInFieldOrder) {
    engine::LogCapture log;
    _provider.Save(kGame);
    EXPECT_EQ(ReadSaveFile(), kGameText);
    EXPECT_TRUE(log.Contains("SAVE"));
    EXPECT_TRUE(_provider.HasSavedGame());
    EXPECT_EQ(_provider.GetSaveData(), kGame);
}

TEST_F(SaveProviderTest, SaveWithoutBallsAndWithEmptyStacks) {
    _provider.Save({{{}, {16}, {}}, 0, 0, 2, -1});
    EXPECT_EQ(
        ReadSaveFile(),
        R"({"BasketsInStacks":[[],[16],[]],"Score":0,"Progress":0,"BallNumber":2,"NextBallNumber":-1})");
}

TEST_F(SaveProviderTest, SaveReplacesTheWholeFile) {
    _provider.Save({{{2, 4, 8, 16}, {32, 64}}, 123456, 9, 1024, 512});
    _provider.Save(kGame);
    EXPECT_EQ(ReadSaveFile(), kGameText);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(SaveProviderTest, ReadingAcceptsAnyOrderExtraMembersAndMissingNumbers) {
    const struct {
        const char* name;
        const char* text;
        SaveData expected;
    } cases[] = {
        {"reordered",
         R"({"NextBallNumber":2,"Score":120,"BasketsInStacks":[[2,8],[4]],"BallNumber":4,"Progress":3})",
         kGame},
        {"extra members",
         R"({"Version":7,"BasketsInStacks":[[2,8],[4]],"Score":120,"Progress":3,"Extra":{"a":[1]},"BallNumber":4,"NextBallNumber":2})",
         kGame},
        {"spaced",
         "{ \"BasketsInStacks\" : [ [2, 8], [4] ],\n \"Score\": 120, \"Progress\": 3,\n"
         " \"BallNumber\": 4, \"NextBallNumber\": 2 }\n",
         kGame},
        {"only stacks", R"({"BasketsInStacks":[[4]]})", {{{4}}, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        WriteSaveFile(c.text);
        EXPECT_TRUE(_provider.HasSavedGame()) << c.name;
        EXPECT_EQ(_provider.GetSaveData(), c.expected) << c.name;
    }
}

TEST_F(SaveProviderTest, GetSaveDataWithoutAFileRaisesFileNotFound) {
    EXPECT_FALSE(_provider.HasSavedGame());
    try {
        _provider.GetSaveData();
        FAIL() << "expected SaveFileNotFoundError";
    } catch (const SaveFileNotFoundError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Save file does not found at " + _provider.PathToSaveFile().string());
    }
}

TEST_F(SaveProviderTest, DeleteRemovesTheFileAndLogsIt) {
    _provider.Save(kGame);
    engine::LogCapture log;
    _provider.DeleteSavedGame();
    EXPECT_TRUE(log.Contains("DELETE"));
    EXPECT_FALSE(_provider.HasSavedGame());
    EXPECT_FALSE(engine::Files::Exists(_provider.PathToSaveFile()));
}

TEST_F(SaveProviderTest, DeleteWithoutAFileLogsNothing) {
    engine::LogCapture log;
    _provider.DeleteSavedGame();
    EXPECT_EQ(log.Text(), "");
    EXPECT_FALSE(engine::Files::Exists(_provider.PathToSaveFolder()));
}

// A file that cannot be a game is moved aside once, with a warning naming the problem, and the
// game starts as if there were none; its bytes are kept for whoever wants to look.
TEST_F(SaveProviderTest, CorruptFilesAreSetAsideAndReadAsNoSavedGame) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "not valid JSON"},
        {R"({"BasketsInStacks":[[2,8],[4]],"Score":1)", "not valid JSON"},
        {"[[2,8],[4]]", "expected an object"},
        {R"({"Score":120,"Progress":3,"BallNumber":4,"NextBallNumber":2})",
         "BasketsInStacks: missing"},
        {R"({"BasketsInStacks":null})", "BasketsInStacks: expected an array"},
        {R"({"BasketsInStacks":[4,8]})", "BasketsInStacks[0]: expected an array"},
        {R"({"BasketsInStacks":[[2,"8"]]})", "BasketsInStacks[0][1]: expected an integer"},
        {R"({"BasketsInStacks":[[2.5]]})", "BasketsInStacks[0][0]: expected an integer"},
        {R"({"BasketsInStacks":[],"Score":"120"})", "Score: expected an integer"},
        {R"({"BasketsInStacks":[],"NextBallNumber":4294967296})",
         "NextBallNumber: expected a 32-bit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteSaveFile(c.text);
        engine::LogCapture log;
        EXPECT_FALSE(_provider.HasSavedGame());
        EXPECT_TRUE(log.Contains(_provider.PathToSaveFile().string())) << log.Text();
        EXPECT_TRUE(log.Contains(c.problem)) << log.Text();
        EXPECT_FALSE(_provider.HasSavedGame());
        EXPECT_THROW(_provider.GetSaveData(), SaveFileNotFoundError);

        const auto aside = OtherFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].rfind("GameSave.txt.corrupt-", 0), 0u) << aside[0];
        EXPECT_EQ(engine::Files::ReadAllText(_provider.PathToSaveFolder() / aside[0]), c.text);
        std::filesystem::remove(_provider.PathToSaveFolder() / aside[0]);
    }
}

TEST_F(SaveProviderTest, GetSaveDataSetsACorruptFileAsideToo) {
    WriteSaveFile("{not json");
    EXPECT_THROW(_provider.GetSaveData(), SaveFileNotFoundError);
    EXPECT_EQ(OtherFiles().size(), 1u);
    _provider.Save(kGame);
    EXPECT_EQ(_provider.GetSaveData(), kGame);
}

TEST_F(SaveProviderTest, CorruptFilesSetAsideInOneSecondKeepSeparateNames) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        WriteSaveFile("garbage " + std::to_string(attempt));
        EXPECT_FALSE(_provider.HasSavedGame());
    }
    EXPECT_EQ(OtherFiles().size(), 3u);
}

// A save interrupted before its rename leaves a temporary beside the file; the game saved
// before it is what the next start finds.
TEST_F(SaveProviderTest, LeftoverTemporaryOfATornSaveIsIgnored) {
    _provider.Save(kGame);
    std::ofstream(_provider.PathToSaveFile().string() + ".tmp-99999-0") << R"({"BasketsIn)";
    SaveProvider nextStart(_folder.Path());
    EXPECT_TRUE(nextStart.HasSavedGame());
    EXPECT_EQ(nextStart.GetSaveData(), kGame);
    nextStart.Save({{{4}}, 1, 1, 2, -1});
    EXPECT_EQ(nextStart.GetSaveData(), (SaveData{{{4}}, 1, 1, 2, -1}));
}

// Limits file sizes so the write of the new save fails halfway, even for root; restores the
// limit before anything else is written.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_previous);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = _previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = nullptr;
};

TEST_F(SaveProviderTest, FailedWriteKeepsThePreviousSave) {
    _provider.Save(kGame);
    SaveData bigger = kGame;
    bigger.BasketsInStacks.assign(50, {1024, 512, 256, 128});
    engine::LogCapture log;
    bool failed = false;
    {
        FileSizeLimit limit(kGameText.size() + 10);
        try {
            _provider.Save(bigger);
        } catch (const std::runtime_error&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(log.Contains("SAVE"));
    EXPECT_EQ(ReadSaveFile(), kGameText);
    EXPECT_TRUE(OtherFiles().empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Running as root, a folder where the file should be is what reliably cannot be read.
TEST_F(SaveProviderTest, AnUnreadableFileReadsAsNoSavedGameAndIsReportedOnce) {
    std::filesystem::create_directories(_provider.PathToSaveFile());
    engine::LogCapture log;
    EXPECT_FALSE(_provider.HasSavedGame());
    EXPECT_FALSE(_provider.HasSavedGame());
    std::size_t reports = 0;
    for (std::size_t at = log.Text().find("cannot be read"); at != std::string::npos;
         at = log.Text().find("cannot be read", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 1u) << log.Text();
    EXPECT_TRUE(std::filesystem::is_directory(_provider.PathToSaveFile()));
}

}  // namespace
}  // namespace game
