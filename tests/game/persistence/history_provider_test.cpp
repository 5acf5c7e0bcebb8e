/*
 * Drives HistoryProvider against real files in a temporary folder and checks what it keeps,
 * writes, refuses and reports. A test puts a file in place, or none, and constructs a provider,
 * which takes up the records found there. It then counts goals, chains and finishes and calls
 * Flush, and often constructs a second provider on the same folder to prove the result came from
 * disk and not from memory. The fixture supplies the paths and the log capture, and free helpers
 * build game sequences and JSON fragments. The later tests cover input that is damaged, of the
 * wrong kind or unreadable, and writes that fail.
 */
#include "game/persistence/history_provider.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/persistence/history_file_format.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// The same records as kHistory below, in the exact bytes and field order the serializer gives. One
// test compares the two directly, so a change to either needs the matching change to the other.
// The totals may cover more than the listed games: 3 games played, 2 listed.
const std::string kHistoryText =
    R"({"GamesPlayed":3,"TotalGoals":41,"BestScore":900,"HighestNumber":128,"LongestChain":2,)"
    R"("LastGames":[{"Score":120,"Goals":9,"HighestNumber":32,"LongestChain":0},)"
    R"({"Score":900,"Goals":25,"HighestNumber":128,"LongestChain":2}],)"
    R"("Current":{"Score":0,"Goals":4,"HighestNumber":0,"LongestChain":1}})";
// Positional values in the order of the text above: the five totals, the last games, then the game
// in progress. TotalGoals leaves out the 4 goals of the current game, which are added only when
// that game ends.
const PlayHistory kHistory{3, 41, 900, 128, 2, {{120, 9, 32, 0}, {900, 25, 128, 2}}, {0, 4, 0, 1}};

// One finished game: its goals, a chain, then the finish that ends it.
void PlayGame(HistoryProvider& history, int score, int goals, int number, int chain) {
    history.StartNewGame();
    for (int goal = 0; goal < goals; ++goal) {
        history.CountGoal();
    }
    history.CountMergeChain(chain);
    // The score and highest number have to be in before EndGame, which closes the entry for this
    // game with whatever has been counted by then.
    history.CountFinish(score, number);
    history.EndGame();
    // Puts the counts on disk, so a second provider constructed right afterwards can read them.
    history.Flush();
}

class HistoryProviderTest : public ::testing::Test {
protected:
    // A subfolder of the temporary folder, not the folder itself, so a test can place a file
    // beside it that counts as outside the data folder. It does not exist until something creates
    // it.
    std::filesystem::path Data() const { return _folder / "data"; }
    std::filesystem::path File() const { return Data() / "Records" / "History.json"; }
    std::filesystem::path Folder() const { return File().parent_path(); }
    // Binary mode keeps the bytes exactly as given, which the cases with a NUL byte and the later
    // byte comparisons rely on. The stream is a temporary, so the file is closed before a provider
    // opens it.
    void WriteFile(const std::string& text) {
        engine::Files::CreateDirectories(Folder());
        std::ofstream(File(), std::ios::binary) << text;
    }
    // What else the records folder holds: the files set aside, and any temporary left.
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> names;
        for (const std::string& name : engine::FileNames(Folder())) {
            if (name != "History.json") {
                names.push_back(name);
            }
        }
        return names;
    }

    engine::LogCapture _quiet;
    engine::TemporaryFolder _folder;
};

TEST_F(HistoryProviderTest, AFreshDataFolderHasAnEmptyHistoryAndNoFileUntilAGameIsCounted) {
    HistoryProvider history(Data());
    EXPECT_EQ(history.PathToHistoryFile(), File());
    EXPECT_EQ(history.History(), PlayHistory{});
    history.Flush();
    // A Flush with nothing counted must not even create the folder.
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    history.CountGoal();
    history.Flush();
    // A goal counted without StartNewGame goes to the current game, and the totals stay at 0 until
    // that game ends.
    EXPECT_EQ(engine::Files::ReadAllText(File()),
              SerializePlayHistory(PlayHistory{0, 0, 0, 0, 0, {}, {0, 1, 0, 0}}));
}

TEST_F(HistoryProviderTest, WritesOneCompactObjectThatTheNextStartReadsBack) {
    EXPECT_EQ(SerializePlayHistory(kHistory), kHistoryText);
    WriteFile(kHistoryText);
    HistoryProvider history(Data());
    EXPECT_EQ(history.History(), kHistory);

    // The game in progress goes on from its four goals.
    for (int goal = 0; goal < 30; ++goal) {
        history.CountGoal();
    }
    history.CountMergeChain(3);
    history.CountFinish(2000, 256);
    history.EndGame();
    history.Flush();
    // The game ends with 4 + 30 = 34 goals, so the total becomes 41 + 34 = 75. Score 2000, number
    // 256 and chain 3 each beat the old bests of 900, 128 and 2, and the current game is empty
    // again.
    const PlayHistory expected{
        4, 75, 2000, 256, 3, {{120, 9, 32, 0}, {900, 25, 128, 2}, {2000, 34, 256, 3}}, {}};
    EXPECT_EQ(history.History(), expected) << "the goals counted before the start go on";
    EXPECT_EQ(HistoryProvider(Data()).History(), expected);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(HistoryProviderTest, KeepsTheLastThirtyGamesAndTotalsOfAll) {
    HistoryProvider history(Data());
    for (int game = 1; game <= 35; ++game) {
        // Game 3 holds the best score but is among the first five, which drop out of the list:
        // games 6 to 35 remain, scoring 60 to 350. The chain runs through 0 to 3, so the longest
        // is 3.
        PlayGame(history, game == 3 ? 5000 : game * 10, 2, 64, game % 4);
    }
    const PlayHistory kept = HistoryProvider(Data()).History();
    EXPECT_EQ(kept.GamesPlayed, 35);
    EXPECT_EQ(kept.TotalGoals, 70);
    EXPECT_EQ(kept.BestScore, 5000) << "the best game is gone from the chart, not from the totals";
    EXPECT_EQ(kept.LongestChain, 3);
    ASSERT_EQ(kept.LastGames.size(), 30u);
    EXPECT_EQ(kept.LastGames.front().Score, 60);
    EXPECT_EQ(kept.LastGames.back().Score, 350);
    // An index into LastGames: with game 3 gone, the best one left is the newest, at place 29 of 0
    // to 29.
    EXPECT_EQ(kept.BestOfLastGames(), 29);
}

TEST_F(HistoryProviderTest, TheBestOfTheLastGamesIsTheFirstToReachTheBestScore) {
    PlayHistory history;
    // With no games there is no index to give, so the answer is -1.
    EXPECT_EQ(history.BestOfLastGames(), -1);
    history.LastGames = {{50}, {300}, {120}, {300}};
    EXPECT_EQ(history.BestOfLastGames(), 1);
}

TEST_F(HistoryProviderTest, CountsStopAtTheLargestNumberInsteadOfWrapping) {
    PlayHistory history;
    history.GamesPlayed = std::numeric_limits<int>::max();
    history.TotalGoals = std::numeric_limits<int>::max() - 1;
    // Five more goals would pass the maximum by four, and signed overflow is undefined in C++, so
    // the sum has to be capped before it is made.
    history.Current.Goals = 5;
    history.EndGame();
    EXPECT_EQ(history.GamesPlayed, std::numeric_limits<int>::max());
    EXPECT_EQ(history.TotalGoals, std::numeric_limits<int>::max());
}

// Comma-separated entries without the brackets. Each scores 1 and reaches 2, within the best score
// 10 and highest number 64 of Totals, so a case built from them fails only for the number of
// games.
std::string Games(int count) {
    std::string games;
    for (int game = 0; game < count; ++game) {
        games += std::string(game == 0 ? "" : ",") +
                 R"({"Score":1,"Goals":1,"HighestNumber":2,"LongestChain":0})";
    }
    return games;
}

// Leaves the object open after a trailing comma: the caller adds LastGames, Current and the
// closing brace.
std::string Totals(int played) {
    return R"({"GamesPlayed":)" + std::to_string(played) +
           R"(,"TotalGoals":0,"BestScore":10,"HighestNumber":64,"LongestChain":1,)";
}

// The lines a capture holds.
long LineCount(const engine::LogCapture& log) {
    // Kept in a local so that begin and end belong to the same string even if Text() returns a
    // copy.
    const std::string text = log.Text();
    return std::count(text.begin(), text.end(), '\n');
}

const std::string kCurrent =
    R"("Current":{"Score":0,"Goals":0,"HighestNumber":0,"LongestChain":0})";

// A file that no history can be is moved aside with one warning naming it and the reason; the
// records start anew and the next write makes a good file.
TEST_F(HistoryProviderTest, FilesThatCannotBeAHistoryAreSetAsideAndANewOneBegins) {
    // The text is a std::string because some cases hold a NUL byte, which would end a C string
    // early. Several texts stop right after the bad field: the first problem met is the one
    // reported, so the fields missing after it do not matter. The two counts of games test
    // separate bounds: 31 games of 40 played exceed the 30 kept, and 2 games of 1 played exceed
    // those played.
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"", "not valid JSON"},
        {kHistoryText.substr(0, 40), "not valid JSON"},
        {kHistoryText + std::string(1, '\0'), "NUL byte"},
        {std::string(R"({"GamesPlayed":3)") + '\0' + "}", "NUL byte"},
        {"[]", "(top level): expected an object"},
        {R"({"GamesPlayed":1})", "TotalGoals: missing"},
        {Totals(1) + R"("LastGames":[])" + "}", "Current: missing"},
        {R"({"GamesPlayed":"3"})", "GamesPlayed: expected an integer"},
        {R"({"GamesPlayed":2.5})", "GamesPlayed: expected an integer"},
        {R"({"GamesPlayed":4294967296})", "GamesPlayed: expected a 32-bit integer"},
        {R"({"GamesPlayed":1,"TotalGoals":-1})", "TotalGoals: must be from 0"},
        {R"({"GamesPlayed":1,"TotalGoals":1,"BestScore":1,"HighestNumber":96})",
         "HighestNumber: must be 0 or a power of two, is 96"},
        {R"({"GamesPlayed":1,"TotalGoals":1,"BestScore":1,"HighestNumber":1})",
         "HighestNumber: must be 0 or a power of two, is 1"},
        {Totals(1) + R"("LastGames":{},)" + kCurrent + "}", "LastGames: expected an array"},
        {Totals(1) + R"("LastGames":[5],)" + kCurrent + "}", "LastGames[0]: expected an object"},
        {Totals(40) + R"("LastGames":[)" + Games(31) + "]," + kCurrent + "}",
         "LastGames: holds 31 games, more than the 30 kept or the 40 played"},
        {Totals(1) + R"("LastGames":[)" + Games(2) + "]," + kCurrent + "}",
         "LastGames: holds 2 games, more than the 30 kept or the 1 played"},
        {Totals(1) + R"("LastGames":[{"Score":11,"Goals":1,"HighestNumber":2,"LongestChain":0}],)" +
             kCurrent + "}",
         "LastGames[0]: scores 11, above the best score 10"},
        {Totals(1) +
             R"("LastGames":[{"Score":1,"Goals":1,"HighestNumber":128,"LongestChain":0}],)" +
             kCurrent + "}",
         "LastGames[0]: reached beyond the highest number"},
        {Totals(1) +
             R"("LastGames":[],"Current":{"Score":0,"Goals":-3,"HighestNumber":0,"LongestChain":0}})",
         "Current.Goals: must be from 0"},
        {Totals(1) + R"("LastGames":[],"Current":[])" + "}", "Current: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(c.text);
        // Opened before the provider, since the warning comes while the provider takes up the
        // file.
        engine::LogCapture log;
        HistoryProvider history(Data());
        EXPECT_EQ(history.History(), PlayHistory{});
        EXPECT_TRUE(log.Contains(File().string())) << log.Text();
        EXPECT_TRUE(log.Contains(c.problem)) << log.Text();
        EXPECT_EQ(LineCount(log), 1) << log.Text();

        const auto aside = OtherFiles();
        // Stops the test here on failure, because the lines below index the first element.
        ASSERT_EQ(aside.size(), 1u);
        // With start position 0, rfind can match only at the beginning, so this checks the prefix.
        EXPECT_EQ(aside[0].rfind("History.json.corrupt-", 0), 0u) << aside[0];
        EXPECT_EQ(engine::Files::ReadAllText(Folder() / aside[0]), c.text);
        // Removed so that the next case finds only its own file set aside.
        std::filesystem::remove(Folder() / aside[0]);

        // The same provider must go on to write a good file where the bad one was, and a new one
        // reads exactly this one game from it.
        PlayGame(history, 10, 1, 2, 0);
        EXPECT_EQ(HistoryProvider(Data()).History().GamesPlayed, 1);
    }
}

// Neither blocks nor exhausts the start: a FIFO, a huge file and a link out of the data folder
// are set aside unread, and the file a link pointed to is left as it was.
TEST_F(HistoryProviderTest, FilesThatAreNoHistoryAreSetAsideUnread) {
    const auto outside = _folder / "outside.json";
    std::ofstream(outside) << kHistoryText;
    const struct {
        const char* name;
        // A std::function because one of the makers captures the path of the outside file. The
        // huge file is 70 << 10 = 71680 bytes, just over the limit of 65536.
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    } cases[] = {
        {"fifo", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "a FIFO, not a regular file"},
        {"huge", [](const auto& path) { std::ofstream(path) << std::string(70 << 10, ' '); },
         "larger than the 65536 bytes"},
        {"link out", [&](const auto& path) { std::filesystem::create_symlink(outside, path); },
         "outside the folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Files::CreateDirectories(Folder());
        c.make(File());
        engine::LogCapture log;
        HistoryProvider history(Data());
        EXPECT_EQ(history.History(), PlayHistory{});
        EXPECT_TRUE(log.Contains(c.problem)) << log.Text();
        // symlink_status looks at the link itself. A plain exists would follow it and answer for
        // the target instead.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(File())));
        std::filesystem::remove_all(Folder());
    }
    EXPECT_EQ(engine::Files::ReadAllText(outside), kHistoryText);
}

// A write killed before its rename leaves a temporary: the next start reads the last history
// written and deletes the temporary.
TEST_F(HistoryProviderTest, ALeftoverTemporaryOfATornWriteIsDeleted) {
    WriteFile(kHistoryText);
    std::ofstream(File().string() + ".tmp-99999-0") << R"({"GamesPla)";
    // Construction alone has to clean up: nothing is counted or flushed before the check.
    HistoryProvider history(Data());
    EXPECT_EQ(history.History(), kHistory);
    EXPECT_TRUE(OtherFiles().empty());
}

// A full disk loses the new write, never the file: the last history stays, one warning says
// so, and the next write that fits puts everything counted meanwhile.
TEST_F(HistoryProviderTest, AFailedWriteKeepsTheLastHistoryAndWarnsOnce) {
    WriteFile(kHistoryText);
    HistoryProvider history(Data());
    engine::LogCapture log;
    {
        // Ten bytes more than the old file is too little for another game entry, so both writes
        // fail. The limit ends with the block, and the later Flush can succeed.
        engine::FileSizeLimit limit(kHistoryText.size() + 10);
        PlayGame(history, 10, 1, 2, 0);
        PlayGame(history, 20, 1, 2, 0);
    }
    EXPECT_TRUE(log.Contains("The records are not saved")) << log.Text();
    EXPECT_EQ(LineCount(log), 1) << log.Text();
    EXPECT_EQ(engine::Files::ReadAllText(File()), kHistoryText);
    EXPECT_TRUE(OtherFiles().empty());
    history.CountGoal();
    history.Flush();
    // 3 games from the file plus the 2 played while writes failed. The 4 goals that were in
    // progress do not count as a game.
    EXPECT_EQ(HistoryProvider(Data()).History().GamesPlayed, 5);
}

// A file that cannot be read, and a folder that takes no file, leave the records in memory for
// the run: counted and shown, never written, so the unread file is not replaced.
TEST_F(HistoryProviderTest, RecordsThatCannotBeKeptLiveInMemoryForTheRun) {
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable);
        std::filesystem::remove_all(Folder());
        WriteFile(kHistoryText);
        // The two rounds block different steps. Without rights on the file the old records cannot
        // be read, so the count starts at 0 and shows 1. With a read-only folder they are read but
        // no new file can be made, so it shows 3 + 1 = 4.
        std::filesystem::permissions(
            readable ? Folder() : File(),
            readable ? std::filesystem::perms(0555) : std::filesystem::perms::none);
        // Runs in a child process, because giving up root's rights, which would bypass the
        // permission bits, must not affect the other tests. Leaving through _exit skips
        // destructors, so the child does not delete the temporary folder the parent still needs.
        EXPECT_EXIT(
            {
                engine::BecomeAnOrdinaryUser();
                engine::LogCapture log;
                HistoryProvider history(Data());
                PlayGame(history, 10, 1, 2, 0);
                std::cerr << "played " << history.History().GamesPlayed << ", log lines "
                          << LineCount(log) << ": " << log.Text() << std::flush;
                ::_exit(0);
            },
            ::testing::ExitedWithCode(0),
            std::string("played ") + (readable ? "4" : "1") +
                ", log lines 1: .*the records are not kept this run");
        // Restored so that the parent can read the file below and the folder can be removed
        // afterwards, also when the tests do not run as root.
        std::filesystem::permissions(Folder(), std::filesystem::perms(0755));
        std::filesystem::permissions(File(), std::filesystem::perms(0644));
        EXPECT_EQ(engine::Files::ReadAllText(File()), kHistoryText);
    }
}

}  // namespace
}  // namespace game
