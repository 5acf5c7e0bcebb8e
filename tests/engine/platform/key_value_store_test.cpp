/*
 * Checks how KeyValueStore keeps named 32-bit integers in a JSON file. The constructor reads the
 * file and sets it aside if it is no valid store; SetInt and SetInts change the values in memory
 * and try to replace the whole file. Several tests therefore write through one store and read
 * through a second on the same path. LogCapture counts the log lines, and it has to be made before
 * the step whose lines are wanted.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

TEST(KeyValueStoreTest, ValuesPersistAcrossInstances) {
    TemporaryFolder folder;
    // The data folder is not there yet; the store has to make it.
    const auto file = folder / "data/settings.json";
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.Has("MissThrows"));
        // A missing key reads as 0, the same as a stored 0, so it takes Has to tell them apart.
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

// One unusable file: Text is its whole content and Reason a part of the log line it must cause.
// Name becomes part of the test's name, so it keeps to letters and digits.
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
    EXPECT_EQ(log.LineCount(), 1) << log.Text();

    // The file set aside gets a suffix the test cannot know, so it is found by listing the folder.
    // Exactly one entry also means that the store has not written a fresh file yet.
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].filename().string().starts_with("settings.json.corrupt-"));
    EXPECT_EQ(Files::ReadAllText(aside[0]), GetParam().Text);
    EXPECT_TRUE(log.Contains(aside[0].string()));
    EXPECT_TRUE(log.Contains("starting with default settings")) << log.Text();

    store.SetInt("HighScore", 5);
    EXPECT_EQ(KeyValueStore(file).GetInt("HighScore"), 5);
}

// The last two numbers would pass as ordinary values if they were narrowed: 4294967296 is 2^32 and
// would become 0, -2147483649 is one below the minimum and would become 2147483647.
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

int LineCount(const LogCapture& log) {
    return log.LineCount();
}

// On a full disk the store answers what it was given, logs the failure once, and the next
// write that goes through carries every value to the file.
TEST(KeyValueStoreTest, FailedWriteHoldsTheValuesUntilTheNextWriteCatchesUp) {
    TemporaryFolder folder;
    const auto file = folder / "settings.json";
    KeyValueStore store(file);
    store.SetInt("HighScore", 5);
    const std::string written = Files::ReadAllText(file);
    LogCapture log;
    {
        // The limit is the size of the present file. 1234567 is six digits longer than 5, so the
        // new text cannot fit, and the second set only adds to it.
        FileSizeLimit limit(written.size());
        store.SetInt("HighScore", 1234567);
        store.SetInt("BallTheme", 3);
    }
    EXPECT_EQ(store.GetInt("HighScore"), 1234567);
    EXPECT_EQ(store.GetInt("BallTheme"), 3);
    EXPECT_EQ(Files::ReadAllText(file), written);
    EXPECT_EQ(LineCount(log), 1) << log.Text();
    EXPECT_TRUE(log.Contains(file.string())) << log.Text();

    store.SetInt("MissThrows", 2);
    const KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("HighScore"), 1234567);
    EXPECT_EQ(reopened.GetInt("BallTheme"), 3);
    EXPECT_EQ(reopened.GetInt("MissThrows"), 2);
}

// The folder replaced by a file: every write fails, with one log line for that kind of failure
// however often it comes back (deleting files frees a full disk for a moment, too); another kind
// is told once as well.
TEST(KeyValueStoreTest, EachKindOfFailureIsLoggedOnce) {
    TemporaryFolder folder;
    const auto data = folder / "data";
    KeyValueStore store(data / "settings.json");
    // Leaves a plain file where the folder was, so the store can neither find nor create its
    // folder. remove_all accepts a path that does not exist.
    const auto folderGone = [&] {
        std::filesystem::remove_all(data);
        std::ofstream(data) << "not a folder";
    };
    LogCapture log;
    folderGone();
    store.SetInt("HighScore", 6);
    store.SetInt("HighScore", 7);
    EXPECT_EQ(store.GetInt("HighScore"), 7);
    std::filesystem::remove(data);
    store.SetInt("HighScore", 8);
    folderGone();
    store.SetInt("HighScore", 9);
    std::filesystem::remove(data);
    {
        // No file may hold a byte, while the folder can still be made, so this failure is of the
        // second kind.
        FileSizeLimit limit(0);
        store.SetInt("HighScore", 10);
    }
    // One line for the sets of 6, 7 and 9, one for the set of 10.
    EXPECT_EQ(LineCount(log), 2) << log.Text();
    EXPECT_TRUE(log.Contains("Cannot create the folder")) << log.Text();
    EXPECT_TRUE(log.Contains("File too large")) << log.Text();
    store.SetInt("BallTheme", 1);
    EXPECT_EQ(KeyValueStore(data / "settings.json").GetInt("HighScore"), 10);
}

// A store whose file cannot be written at start is not kept: the run plays by the values set
// in it, one warning says so, and the folder is left exactly as it was.
TEST(KeyValueStoreTest, AStoreThatCannotBeWrittenAtStartTakesValuesForTheRunOnly) {
    TemporaryFolder folder;
    const auto data = folder / "data";
    const auto file = data / "settings.json";
    const std::string text = R"({"HighScore": 5, "MissThrows": 3})";
    using std::filesystem::perms;
    // In the second case the file's mode lets anyone write and the folder alone stands in the way.
    // In the third the folder is open to everyone, so a rename over the file would succeed, and
    // yet the store must respect the file's own mode.
    const struct {
        const char* name;
        perms folder;
        bool withFile;
        perms file;
        const char* reason;
    } cases[] = {
        {"fresh read-only folder", perms(0755), false, {}, "cannot create a file in"},
        {"read-only folder", perms(0755), true, perms(0666), "cannot create a file in"},
        {"read-only file", perms(0777), true, perms(0444), "it is read-only"},
        {"unreadable file", perms(0777), true, perms(0), "Cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (c.withFile) {
            std::ofstream(file) << text;
            // Set after the text is written, since a file of mode 0444 or 0 may not open for
            // writing.
            std::filesystem::permissions(file, c.file);
        }
        std::filesystem::permissions(data, c.folder);
        // The body runs in a child process, so a change of user there does not reach this one.
        // Checks made in the child would not be reported here; it prints what the store answers to
        // stderr instead, and the pattern below is matched against that. _exit ends the child at
        // once, without exit handlers.
        EXPECT_EXIT(
            {
                BecomeAnOrdinaryUser();
                LogCapture log;
                KeyValueStore store(file);
                store.SetInt("MissThrows", 2);
                store.SetInts({{"BallTheme", 4}, {"HighScore", 9}});
                std::cerr << "MissThrows " << store.GetInt("MissThrows") << ", BallTheme "
                          << store.GetInt("BallTheme") << ", HighScore "
                          << store.GetInt("HighScore") << ", log lines " << LineCount(log) << ": "
                          << log.Text() << std::flush;
                ::_exit(0);
            },
            ::testing::ExitedWithCode(0),
            std::string("MissThrows 2, BallTheme 4, HighScore 9, log lines 1: .*") + c.reason +
                ".*; settings will not be kept this run");
        std::filesystem::permissions(data, perms(0755));
        if (c.withFile) {
            // Without this a file of mode 0 might not be readable for the comparison below.
            std::filesystem::permissions(file, perms(0644));
        }
        // An exact listing: no temporary, and an unreadable file is not set aside as a corrupt one
        // would be.
        EXPECT_EQ(FileNames(data), c.withFile ? std::vector<std::string>{"settings.json"}
                                              : std::vector<std::string>{});
        if (c.withFile) {
            EXPECT_EQ(Files::ReadAllText(file), text);
        }
    }
}

// Several values go to the file in one replacement: a write that fails leaves none of them in the
// file, and the next one all of them.
TEST(KeyValueStoreTest, SetIntsWritesAllValuesInOneReplacement) {
    TemporaryFolder folder;
    const auto file = folder / "settings.json";
    KeyValueStore store(file);
    const KeyValueStore::Values seeds{
        {"IsVibrationsOn", 1}, {"BattlePassNumber", -1}, {"MissThrows", 3}};
    LogCapture log;
    {
        // Room for a file of one of them, not of all three.
        FileSizeLimit limit(nlohmann::json({{"BattlePassNumber", -1}}).dump(2).size() + 1);
        store.SetInts(seeds);
    }
    // No file was there before, so after the failed write there must be none, not one with a part
    // of the values.
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(store.Has("IsVibrationsOn"));
    // The values equal those in memory, but the write must not be skipped as unchanged: the file
    // still lacks them.
    store.SetInts(seeds);
    EXPECT_EQ(KeyValueStore::Parse(Files::ReadAllText(file)), seeds);
}

TEST(KeyValueStoreTest, TemporariesOfKilledWritesAreDeletedAtStart) {
    TemporaryFolder folder;
    const auto file = folder / "settings.json";
    KeyValueStore(file).SetInt("HighScore", 5);
    for (const char* name : {"settings.json.tmp-4242-0", "settings.json.tmp-4243-7"}) {
        std::ofstream(folder / name) << "{\"HighSc";
    }
    // The same kind of ending on another name: it is not the store's, so it must stay.
    std::ofstream(folder / "notes.tmp-1-1") << "someone else's";
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("HighScore"), 5);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"notes.tmp-1-1", "settings.json"}));
}

// None of these blocks or exhausts the start; each is set aside unread with its reason.
TEST(KeyValueStoreTest, FilesThatAreNoStoreAreSetAsideUnread) {
    TemporaryFolder folder;
    const auto file = folder / "data/settings.json";
    const auto outside = folder / "outside.json";
    std::ofstream(outside) << R"({"HighScore": 77})";
    // make puts the thing in the file's place; reason is what the log must say. Opening a FIFO to
    // read would wait for a writer. The huge file has 50 << 20, or 52428800, spaces against a
    // limit of 1048576 bytes. The 100000 brackets are below that limit, so the depth needs a check
    // of its own.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "a FIFO"},
        {"huge",
         [&] { std::ofstream(file) << "{\"HighScore\": 1" << std::string(50 << 20, ' ') << "}"; },
         "larger than the 1048576 bytes"},
        {"link out", [&] { std::filesystem::create_symlink(outside, file); }, "outside the folder"},
        {"folder", [&] { std::filesystem::create_directories(file); }, "a folder"},
        {"brackets", [&] { std::ofstream(file) << std::string(100000, '['); },
         "nested deeper than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder / "data");
        std::filesystem::create_directories(folder / "data");
        c.make();
        LogCapture log;
        KeyValueStore store(file);
        EXPECT_FALSE(store.Has("HighScore"));
        EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
        EXPECT_EQ(LineCount(log), 1) << log.Text();
        store.SetInt("HighScore", 5);
        EXPECT_EQ(KeyValueStore(file).GetInt("HighScore"), 5);
    }
    // Had the store written through the link, HighScore would be 5 here.
    EXPECT_EQ(Files::ReadAllText(outside), R"({"HighScore": 77})");
}

// A NUL byte is no JSON: the settings before it are not taken for the whole file, which is set
// aside with its tail.
TEST(KeyValueStoreTest, AFileWithANulByteIsSetAside) {
    TemporaryFolder folder;
    const auto file = folder / "settings.json";
    // The NUL is added as a char, as it would end a literal. The JSON before it is 30 bytes,
    // offsets 0 to 29, and valid by itself, so the NUL is at offset 30.
    const std::string text = std::string(R"({"IsSoundOn":0,"MissThrows":2})") + '\0' + "garbage";
    std::ofstream(file, std::ios::binary) << text;
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_FALSE(store.Has("MissThrows"));
    EXPECT_TRUE(log.Contains("a NUL byte at offset 30")) << log.Text();
    const auto names = FileNames(folder.Path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(Files::ReadAllText(folder / names[0]), text);
}

// Whatever the store writes, it reads back: a compact file near the read limit, which indented
// would pass it, is written compact; values that would pass it even so are not written over a
// file that reads, with one warning, and hold for the run.
TEST(KeyValueStoreTest, WhatTheStoreWritesItReadsBack) {
    TemporaryFolder folder;
    const auto file = folder / "settings.json";
    const auto manyKeys = [](int first, int count) {
        KeyValueStore::Values values;
        for (int key = first; key < first + count; ++key) {
            values["SeenShopParts" + std::to_string(key)] = 63;
        }
        return values;
    };
    // Written compact, an entry with a five-digit number takes 24 bytes, so the 40000 keys make
    // about 949,000 bytes, below the limit of 1048576. Indented by two, each entry takes 4 bytes
    // more, in total about 1,109,000, which the store could not read again.
    std::ofstream(file) << nlohmann::json(manyKeys(0, 40000)).dump();
    ASSERT_GT(Files::ReadAllText(file).size(), 700000u);
    {
        KeyValueStore store(file);
        ASSERT_EQ(store.GetInt("SeenShopParts39999"), 63);
        store.SetInt("HighScore", 5);
    }
    const std::string written = Files::ReadAllText(file);
    EXPECT_LE(written.size(), KeyValueStore::kMaxFileBytes);
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("HighScore"), 5);
    EXPECT_EQ(store.GetInt("SeenShopParts39999"), 63);

    LogCapture log;
    // Another 40000 entries of 24 bytes bring even the compact text to about 1.9 million bytes.
    store.SetInts(manyKeys(40000, 40000));
    // A small set does not help: the whole content goes into each write, so this one is refused as
    // well, without a second log line.
    store.SetInt("HighScore", 6);
    EXPECT_EQ(Files::ReadAllText(file), written);
    EXPECT_EQ(store.GetInt("HighScore"), 6);
    EXPECT_EQ(LineCount(log), 1) << log.Text();
    EXPECT_TRUE(log.Contains("more than the 1048576 a settings file may hold")) << log.Text();
}

// Key names are the file's content: a log line quotes them escaped and cut short.
TEST(KeyValueStoreTest, CorruptKeysAreQuotedEscapedInTheLog) {
    TemporaryFolder folder;
    const auto file = folder / "settings.json";
    // The value is a string, so the key gets into the log as the one at fault. It holds an escape
    // character and a line break, which unescaped would colour a terminal and start a line that
    // looks like a warning of its own.
    std::ofstream(file)
        << nlohmann::json({{"\x1b[31mforged\nwarning: " + std::string(5000, 'k'), "x"}}).dump();
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(LineCount(log), 1) << log.Text();
    EXPECT_FALSE(log.Contains("\x1b")) << log.Text();
    EXPECT_TRUE(log.Contains("\\u001b[31mforged\\nwarning")) << log.Text();
    EXPECT_LT(log.Text().size(), 600u) << log.Text();
}

}  // namespace
}  // namespace engine
