#include "game/persistence/save_provider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// The values are the stacks, score, progress, ball and next ball, in the order of the members.
// kGameText is the exact text Save writes for this game, so the two must be changed together.
const SaveData kGame{{{2, 8}, {4}}, 120, 3, 4, 2};
const std::string kGameText =
    R"({"BasketsInStacks":[[2,8],[4]],"Score":120,"Progress":3,"BallNumber":4,"NextBallNumber":2})";

class SaveProviderTest : public ::testing::Test {
protected:
    void WriteSaveFile(const std::string& text) {
        // Creates the folder first, because a provider that has not saved yet has none and the
        // stream would fail without a word.
        engine::Files::CreateDirectories(_provider.PathToSaveFolder());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the provider reads it. Binary mode keeps the bytes as given.
        std::ofstream(_provider.PathToSaveFile(), std::ios::binary) << text;
    }

    std::string ReadSaveFile() const {
        return engine::Files::ReadAllText(_provider.PathToSaveFile());
    }

    // Files in the save folder other than the save file itself.
    std::vector<std::string> OtherFiles() const {
        // The save folder must exist, since the iterator throws when it does not. The order of the
        // names is unspecified, so callers compare counts or look at a single entry.
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(_provider.PathToSaveFolder())) {
            if (entry.path() != _provider.PathToSaveFile()) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    ~SaveProviderTest() override { engine::FileFaults::Disarm(); }

    // Declared first, so it is in place before the provider is constructed and outlives it. Tests
    // that check messages open a capture of their own on top.
    engine::LogCapture _quiet;
    engine::TemporaryFolder _folder;
    // Needs _folder to be constructed already, so it has to stay below it.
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
    // Zeros, empty stacks and a next ball of -1 are all written out as they are; no member is left
    // out for having no value.
    _provider.Save({{{}, {16}, {}}, 0, 0, 2, -1});
    EXPECT_EQ(
        ReadSaveFile(),
        R"({"BasketsInStacks":[[],[16],[]],"Score":0,"Progress":0,"BallNumber":2,"NextBallNumber":-1})");
}

TEST_F(SaveProviderTest, SaveReplacesTheWholeFile) {
    // The first save is the longer one: if the second were written over it in place, the tail of
    // the old text would remain and the comparison would fail.
    _provider.Save({{{2, 4, 8, 16}, {32, 64}}, 123456, 9, 1024, 512});
    _provider.Save(kGame);
    EXPECT_EQ(ReadSaveFile(), kGameText);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(SaveProviderTest, ReadingAcceptsAnyOrderExtraMembersAndMissingNumbers) {
    // Members are found by name, unknown ones are skipped, and a missing number reads as 0.
    // BasketsInStacks is the one member that must be there; the corrupt cases further down cover
    // its absence.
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
    // Caught by hand rather than with EXPECT_THROW because the message, which carries the full
    // path, is checked too.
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
    // Neither constructing the provider nor deleting creates the save folder.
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
        {R"({"BasketsInStacks":[],"Score":18446744073709551615})", "Score: expected a 32-bit"},
        {R"({"BasketsInStacks":[],"Score":-5})", "Score: must be from 0 to 2147483647, is -5"},
        {R"({"BasketsInStacks":[],"Progress":-1})", "Progress: must be from 0"},
        {R"({"BasketsInStacks":[[2],[4,3]]})",
         "BasketsInStacks[1][1]: must be 0 or a power of two from 2 to 536870912, is 3"},
        {R"({"BasketsInStacks":[[1073741824]]})",
         "BasketsInStacks[0][0]: must be 0 or a power of two from 2 to 536870912, is 1073741824"},
        {R"({"BasketsInStacks":[[2,0,0],[2],[4]]})",
         "BasketsInStacks[0]: holds an empty basket among others"},
        {R"({"BasketsInStacks":[[0,2]]})",
         "BasketsInStacks[0]: holds an empty basket among others"},
        {R"({"BasketsInStacks":[[0,0]]})",
         "BasketsInStacks[0]: holds an empty basket among others"},
        {R"({"BasketsInStacks":[[-4]]})", "BasketsInStacks[0][0]: must be 0 or a power of two"},
        {R"({"BasketsInStacks":[[1]]})", "BasketsInStacks[0][0]: must be 0 or a power of two"},
        {R"({"BasketsInStacks":[],"BallNumber":3})",
         "BallNumber: must be a power of two from 2 to 536870912, is 3"},
        {R"({"BasketsInStacks":[],"BallNumber":1073741824})",
         "BallNumber: must be a power of two from 2 to 536870912, is 1073741824"},
        {R"({"BasketsInStacks":[],"NextBallNumber":2147483647})",
         "NextBallNumber: must be a power of two"},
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

// Numbers below 2 stand for no ball and are the loader's to replace, so they are read as they are;
// the highest numbers and score that play can hold are read too.
TEST_F(SaveProviderTest, BallNumbersBelowTwoAreKeptForTheLoader) {
    WriteSaveFile(
        R"({"BasketsInStacks":[[0],[],[2,536870912]],"Score":2147483647,"BallNumber":-1,"NextBallNumber":1})");
    EXPECT_EQ(_provider.GetSaveData(), (SaveData{{{0}, {}, {2, 536870912}}, 2147483647, 0, -1, 1}));
}

// A NUL byte is no JSON, even after a whole game: the file is set aside with its tail.
TEST_F(SaveProviderTest, AFileWithANulByteIsSetAside) {
    const std::string text = kGameText + std::string("\0garbage", 8);
    WriteSaveFile(text);
    engine::LogCapture log;
    EXPECT_FALSE(_provider.HasSavedGame());
    EXPECT_TRUE(log.Contains("a NUL byte at offset " + std::to_string(kGameText.size())))
        << log.Text();
    ASSERT_EQ(OtherFiles().size(), 1u);
    EXPECT_EQ(engine::Files::ReadAllText(_provider.PathToSaveFolder() / OtherFiles()[0]), text);
}

// The tuning bounds what a real game holds: four places per stack, a bar of ten points.
TEST_F(SaveProviderTest, GamesBeyondTheTuningAreSetAside) {
    // Works on the same folder as _provider, which here only supplies the paths for writing and
    // clean-up. The limits are 4 baskets in a stack and a progress below 10.
    const SaveProvider provider(_folder.Path(), SaveLimits{4, 10});
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"BasketsInStacks":[[2],[2,4,8,16,32]]})",
         "BasketsInStacks[1]: holds 5 baskets, more than the 4 places of a stack"},
        {R"({"BasketsInStacks":[[2]],"Progress":10})", "Progress: must be from 0 to 9, is 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteSaveFile(c.text);
        engine::LogCapture log;
        EXPECT_FALSE(provider.HasSavedGame());
        EXPECT_TRUE(log.Contains(c.problem)) << log.Text();
        EXPECT_EQ(OtherFiles().size(), 1u);
        std::filesystem::remove(_provider.PathToSaveFolder() / OtherFiles()[0]);
    }
    // The largest game within the limits: exactly four baskets in a stack and a progress of 9, one
    // below the bar's ten.
    WriteSaveFile(R"({"BasketsInStacks":[[2,4,8,16],[]],"Progress":9})");
    EXPECT_EQ(provider.GetSaveData(), (SaveData{{{2, 4, 8, 16}, {}}, 0, 9, 0, 0}));
}

// Neither blocks nor exhausts the start: a FIFO, a huge file, a link out of the data folder and
// a file of nothing but brackets are each set aside unread, and a linked file elsewhere is
// left untouched.
TEST_F(SaveProviderTest, FilesThatAreNoSavedGameAreSetAsideUnread) {
    // The data folder is a subfolder here, so outside.txt lies beyond it yet is still removed with
    // the temporary folder.
    const SaveProvider provider(_folder / "data");
    const auto outside = _folder / "outside.txt";
    std::ofstream(outside) << kGameText;
    // 200000 brackets stay below the size limit of 1048576 bytes, so it is the nesting limit that
    // has to stop this file.
    const std::string brackets = R"({"BasketsInStacks":)" + std::string(200000, '[');
    // Each case makes the save file its own way. A FIFO would block a plain open for reading until
    // a writer came. The huge file is a valid game followed by 2097152 spaces, so its size alone
    // is the reason to refuse it, and the link leads to a valid game, so only its target's place
    // is.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    } cases[] = {
        {"fifo", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "a FIFO, not a regular file"},
        {"huge",
         [](const auto& path) { std::ofstream(path) << kGameText << std::string(2 << 20, ' '); },
         "larger than the 1048576 bytes"},
        {"link out", [&](const auto& path) { std::filesystem::create_symlink(outside, path); },
         "outside the folder"},
        {"brackets", [&](const auto& path) { std::ofstream(path) << brackets; },
         "nested deeper than"},
    };
    const auto& file = provider.PathToSaveFile();
    engine::Files::CreateDirectories(provider.PathToSaveFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(file);
        engine::LogCapture log;
        EXPECT_FALSE(provider.HasSavedGame());
        EXPECT_TRUE(log.Contains(c.problem)) << log.Text();
        // symlink_status looks at the link itself, not at what it points to, so this proves the
        // link was moved away.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
        // Takes the file set aside along with the folder. remove_all deletes a link but never its
        // target, so outside.txt survives for the last check.
        std::filesystem::remove_all(provider.PathToSaveFolder());
        engine::Files::CreateDirectories(provider.PathToSaveFolder());
    }
    EXPECT_EQ(engine::Files::ReadAllText(outside), kGameText);
}

// A link that stays inside the data folder is an ordinary file.
TEST_F(SaveProviderTest, LinkInsideTheDataFolderIsRead) {
    // Lies outside the Save folder but within the data folder: the data folder is the boundary for
    // links.
    const auto inside = _folder / "kept-save.txt";
    std::ofstream(inside) << kGameText;
    engine::Files::CreateDirectories(_provider.PathToSaveFolder());
    std::filesystem::create_symlink(inside, _provider.PathToSaveFile());
    EXPECT_EQ(_provider.GetSaveData(), kGame);
}

// A Save folder that is a link out of the data folder has nothing written or deleted through it.
TEST_F(SaveProviderTest, ASaveFolderLinkedOutOfTheDataFolderIsNeverWritten) {
    const auto outside = _folder / "elsewhere";
    const SaveProvider provider(_folder / "data");
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(_folder / "data");
    // The link appears only after the provider was constructed, so Save and DeleteSavedGame have
    // to check the folder at the time they are called.
    std::filesystem::create_directory_symlink(outside, provider.PathToSaveFolder());
    std::ofstream(outside / "GameSave.txt") << "theirs";

    engine::LogCapture log;
    provider.Save(kGame);
    EXPECT_TRUE(log.Contains("The game is not saved")) << log.Text();
    EXPECT_TRUE(log.Contains("outside the folder")) << log.Text();
    provider.DeleteSavedGame();
    EXPECT_TRUE(log.Contains("The saved game is not deleted")) << log.Text();
    EXPECT_EQ(engine::Files::ReadAllText(outside / "GameSave.txt"), "theirs");
}

// A Save folder linked out of the data folder at start: what it points to is neither written,
// renamed nor deleted, not even the temporaries a start cleans up; the run's game is held.
TEST_F(SaveProviderTest, NothingOutsideTheDataFolderIsTouchedThroughALinkedSaveFolder) {
    const auto outside = _folder / "elsewhere";
    const auto data = _folder / "data";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(data);
    std::filesystem::create_directory_symlink(outside, data / "Save");
    std::ofstream(outside / "GameSave.txt") << kGameText;
    std::ofstream(outside / "GameSave.txt.tmp-1-1") << "theirs";
    // A file made and removed at once still leaves its mark on the folder.
    const auto untouched = std::filesystem::last_write_time(outside);

    engine::LogCapture log;
    const SaveProvider provider(data);
    EXPECT_TRUE(log.Contains("outside the folder")) << log.Text();
    EXPECT_FALSE(provider.HasSavedGame());
    provider.Save(kGame);
    EXPECT_EQ(provider.GetSaveData(), kGame);
    provider.DeleteSavedGame();
    EXPECT_FALSE(provider.HasSavedGame());
    EXPECT_EQ(engine::FileNames(outside),
              (std::vector<std::string>{"GameSave.txt", "GameSave.txt.tmp-1-1"}));
    EXPECT_EQ(engine::Files::ReadAllText(outside / "GameSave.txt"), kGameText);
    EXPECT_EQ(std::filesystem::last_write_time(outside), untouched);
}

// Every fault a save can meet mid-run: the provider answers with the game just saved, the old
// file stays whole, one warning says so, and the next save that goes through catches up.
TEST_F(SaveProviderTest, AGameSavedWhileWritesFailIsHeldUntilTheNextSave) {
    const SaveData next{{{16}, {2, 4}}, 300, 5, 8, -1};
    for (const engine::FileFault fault :
         {engine::FileFault::FailedWrite, engine::FileFault::ShortWrite,
          engine::FileFault::FailedSync, engine::FileFault::FailedRename,
          engine::FileFault::VanishedFolder}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SaveProvider provider(_folder.Path());
        provider.Save(kGame);
        engine::FileFaults::Arm(fault, "GameSave.txt");
        engine::LogCapture log;
        provider.Save(next);
        EXPECT_TRUE(provider.HasSavedGame());
        EXPECT_EQ(provider.GetSaveData(), next);
        EXPECT_EQ(ReadSaveFile(), kGameText);
        EXPECT_TRUE(OtherFiles().empty());
        EXPECT_TRUE(log.Contains("The game is not saved")) << log.Text();
        EXPECT_FALSE(log.Contains("SAVE\n")) << log.Text();
        provider.DeleteSavedGame();
        EXPECT_FALSE(provider.HasSavedGame()) << "a deleted game is gone, whatever the file says";
        provider.Save(next);
        EXPECT_EQ(_provider.GetSaveData(), next);
    }
}

// The Save folder turned into a dangling or a looping link in the middle of a run: the game is
// held, nothing is made where the link points, and once the folder is back the next save
// writes it.
TEST_F(SaveProviderTest, ASaveFolderThatBecomesABrokenLinkHoldsTheGame) {
    const SaveData next{{{16}, {2, 4}}, 300, 5, 8, -1};
    const auto folder = _provider.PathToSaveFolder();
    const auto gone = _folder / "gone" / "Save";
    for (const std::filesystem::path& target : {gone, folder}) {
        SCOPED_TRACE(target);
        _provider.Save(kGame);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory_symlink(target, folder);
        engine::LogCapture log;
        _provider.Save(next);
        EXPECT_TRUE(log.Contains("The game is not saved")) << log.Text();
        EXPECT_EQ(_provider.GetSaveData(), next);
        EXPECT_FALSE(std::filesystem::exists(_folder / "gone"));
        std::filesystem::remove(folder);
        _provider.Save(next);
        EXPECT_EQ(ReadSaveFile(), SerializeSaveData(next));
    }
}

// On the writer's own thread, a save is answered at once, written soon after.
TEST_F(SaveProviderTest, ASaveHandedToTheWritersThreadIsAnsweredAtOnce) {
    engine::FileWriter writer(engine::FileWriter::Mode::OwnThread);
    const SaveProvider provider(_folder.Path(), {}, &writer);
    for (int score = 0; score < 50; ++score) {
        SaveData game = kGame;
        game.Score = score;
        provider.Save(game);
        EXPECT_EQ(provider.GetSaveData().Score, score);
    }
    writer.Finish();
    EXPECT_TRUE(provider.IsFileCurrent());
    EXPECT_EQ(_provider.GetSaveData().Score, 49);
}

// The reader is called without HasSavedGame before it, so it must set the file aside by itself.
TEST_F(SaveProviderTest, GetSaveDataSetsACorruptFileAsideToo) {
    WriteSaveFile("{not json");
    EXPECT_THROW(_provider.GetSaveData(), SaveFileNotFoundError);
    EXPECT_EQ(OtherFiles().size(), 1u);
    // The name is free again, so saving works as usual beside the file set aside.
    _provider.Save(kGame);
    EXPECT_EQ(_provider.GetSaveData(), kGame);
}

TEST_F(SaveProviderTest, CorruptFilesSetAsideInOneSecondKeepSeparateNames) {
    // The three files follow each other at once, so a name made from the time alone could repeat
    // and one file would replace another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        WriteSaveFile("garbage " + std::to_string(attempt));
        EXPECT_FALSE(_provider.HasSavedGame());
    }
    EXPECT_EQ(OtherFiles().size(), 3u);
}

// A save interrupted before its rename leaves a temporary beside the file; the game saved
// before it is what the next start finds, and the temporary is gone.
TEST_F(SaveProviderTest, LeftoverTemporaryOfATornSaveIsIgnored) {
    _provider.Save(kGame);
    std::ofstream(_provider.PathToSaveFile().string() + ".tmp-99999-0") << R"({"BasketsIn)";
    SaveProvider nextStart(_folder.Path());
    // Checked before any call on nextStart: constructing a provider is what clears the leftover.
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_TRUE(nextStart.HasSavedGame());
    EXPECT_EQ(nextStart.GetSaveData(), kGame);
    nextStart.Save({{{4}}, 1, 1, 2, -1});
    EXPECT_EQ(nextStart.GetSaveData(), (SaveData{{{4}}, 1, 1, 2, -1}));
}

// A full disk loses the new save but keeps the last one; the game plays on with one warning.
TEST_F(SaveProviderTest, FailedWriteKeepsThePreviousSave) {
    _provider.Save(kGame);
    SaveData bigger = kGame;
    bigger.BasketsInStacks.assign(50, {1024, 512, 256, 128});
    engine::LogCapture log;
    {
        engine::FileSizeLimit limit(kGameText.size() + 10);
        _provider.Save(bigger);
        _provider.Save(bigger);
    }
    EXPECT_FALSE(log.Contains("SAVE"));
    EXPECT_TRUE(log.Contains("not saved")) << log.Text();
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_EQ(ReadSaveFile(), kGameText);
    EXPECT_TRUE(OtherFiles().empty());
    _provider.Save(bigger);
    EXPECT_EQ(_provider.GetSaveData(), bigger);
}

// A folder the game cannot write holds the run's game instead: the game saved at a finish by
// misses can still be continued, nothing is written, and one warning says so.
TEST_F(SaveProviderTest, AFolderThatCannotBeWrittenHoldsTheGameForTheRun) {
    const SaveData next{{{16}, {2, 4}}, 300, 5, 8, -1};
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        std::filesystem::remove_all(_provider.PathToSaveFolder());
        if (withFile) {
            WriteSaveFile(kGameText);
        }
        EXPECT_EXIT(
            {
                engine::BecomeAnOrdinaryUser();
                engine::LogCapture log;
                const SaveProvider provider(_folder.Path());
                std::cerr << "had " << provider.HasSavedGame();
                if (provider.HasSavedGame()) {
                    std::cerr << " of " << provider.GetSaveData().Score;
                }
                provider.Save(next);
                std::cerr << ", holds " << (provider.GetSaveData() == next);
                provider.DeleteSavedGame();
                std::cerr << ", deleted " << !provider.HasSavedGame() << ", log lines "
                          << log.LineCount() << ": " << log.Text() << std::flush;
                ::_exit(0);
            },
            ::testing::ExitedWithCode(0),
            std::string(withFile ? "had 1 of 120" : "had 0") +
                ", holds 1, deleted 1, log lines 1: .*the game will not be saved this run");
        if (withFile) {
            EXPECT_EQ(ReadSaveFile(), kGameText);
            EXPECT_TRUE(OtherFiles().empty());
        } else {
            EXPECT_FALSE(std::filesystem::exists(_provider.PathToSaveFolder()));
        }
    }
}

// A folder where the file should be cannot be read as one: it reads as no saved game, is
// set aside once with one report, and asking again never throws.
TEST_F(SaveProviderTest, AFolderInPlaceOfTheFileReadsAsNoSavedGameAndIsReportedOnce) {
    // Creates a directory under the save file's own name, along with the Save folder above it.
    std::filesystem::create_directories(_provider.PathToSaveFile());
    engine::LogCapture log;
    EXPECT_FALSE(_provider.HasSavedGame());
    EXPECT_FALSE(_provider.HasSavedGame());
    std::size_t reports = 0;
    // Counts each occurrence by searching on from one past the last hit. The second HasSavedGame
    // finds nothing in place, so there is nothing more to report.
    for (std::size_t at = log.Text().find("not a regular file"); at != std::string::npos;
         at = log.Text().find("not a regular file", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 1u) << log.Text();
    EXPECT_FALSE(std::filesystem::exists(_provider.PathToSaveFile()));
}

}  // namespace
}  // namespace game
