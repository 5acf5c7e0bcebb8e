/*
 * Drives the application through its command line: a test hands RunApplication a list of
 * arguments, then judges the exit status, the text on the two streams and the files left behind.
 * Input scripts, recordings and data folders live in a temporary folder that belongs to the test.
 * Replays are checked by feeding one run's recording to the next and comparing the files. Runs
 * that might hang, or that must change user, happen in a child process, whose exit code and
 * standard error are then matched.
 */
#include "app/application.h"

#include "app/game_session.h"
#include "app/product.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/input/input_recording.h"
#include "engine/platform/analytics.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

// Holds what a test shares between its runs: the folder outlives a single Run, so a second run can
// read what the first wrote, while the streams hold the latest run only.
class ApplicationTest : public ::testing::Test {
protected:
    // Puts a program name in front as argv[0], then passes pointers into the strings of its own
    // copy of the arguments. The pointers are collected after the insertion, since inserting moves
    // the strings and would leave earlier pointers stale. They stay valid until RunApplication
    // returns.
    int Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "basketball");
        std::vector<const char*> pointers;
        for (const std::string& argument : arguments) {
            pointers.push_back(argument.c_str());
        }
        // Emptied for each run, so that a test with several runs does not find the text of an
        // earlier one. A caller that needs the output later has to copy it before the next Run.
        _out.str("");
        _err.str("");
        return RunApplication(static_cast<int>(pointers.size()), pointers.data(), _out, _err);
    }

    // A file that cannot be opened gives an empty string rather than a failure, so a check that
    // some text is absent needs another check showing that the file was there.
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    engine::TemporaryFolder _temporary;
    // Bound to the folder above, so it must be declared after it: members are initialised in the
    // order of their declaration.
    const std::filesystem::path& _folder = _temporary.Path();
    std::ostringstream _out;
    std::ostringstream _err;
};

TEST_F(ApplicationTest, HeadlessRunOfSixHundredFramesSucceeds) {
    EXPECT_EQ(Run({"--headless", "--frames", "600", "--fixed-dt", "0.0083", "--seed", "7",
                   "--data-dir", (_folder / "data").string()}),
              kExitOk)
        << _err.str();
    // The status alone is not enough: a run can print a warning here and still end with kExitOk.
    EXPECT_TRUE(_err.str().empty()) << _err.str();
}

TEST_F(ApplicationTest, HeadlessDemoRunSucceeds) {
    EXPECT_EQ(Run({"--headless", "--demo", "--frames", "240", "--fixed-dt", "0.008333"}), kExitOk)
        << _err.str();
    EXPECT_TRUE(_err.str().empty()) << _err.str();
}

// The script has the header of the game's earlier name: old recordings still replay, and are
// recorded again under the present one, with the seed, the frames and the frame time they ran
// with.
TEST_F(ApplicationTest, RecordingPlayedBackIsRecordedAgainUnchanged) {
    // This script has no view, seed, frames or time line; the recording made from it has all of
    // them, which is why the two are compared by their events and not by their text.
    const auto script = _folder / "script.txt";
    std::ofstream(script) << "basketball-input 1\n"
                             "3 down 540 960\n4 move 530.5 900\n6 up 520 700\n"
                             "8 key 6\n9 down 10 10\n9 up 10 10\n";
    const auto first = _folder / "first.txt";
    const auto second = _folder / "second.txt";
    const std::vector<std::string> common{"--headless", "--frames",   "20",
                                          "--fixed-dt", "0.01",       "--seed",
                                          "3",          "--data-dir", (_folder / "data").string()};
    // Both runs get the same options and differ only in the file they replay and the file they
    // write.
    auto withFiles = [&](const std::filesystem::path& input, const std::filesystem::path& record) {
        auto arguments = common;
        arguments.insert(arguments.end(), {"--input", input.string(), "--record", record.string()});
        return arguments;
    };
    // The order matters: the first run writes the file that the second one replays.
    ASSERT_EQ(Run(withFiles(script, first)), kExitOk) << _err.str();
    ASSERT_EQ(Run(withFiles(first, second)), kExitOk) << _err.str();
    const auto played = engine::InputRecording::Read(first, RecordingFormat());
    const auto scripted = engine::InputRecording::Read(script, RecordingFormat());
    // Covers the 20 frames of the run, 0 to 19. The last event is in frame 9, so the frames after
    // it must have gained none.
    for (std::uint64_t frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(played.FrameAt(frame), scripted.FrameAt(frame)) << "frame " << frame;
    }
    // Once in the present form, a recording must come back byte for byte.
    EXPECT_EQ(ReadText(first), ReadText(second));
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(ReadText(first).rfind(
                  "powerhoop-input 2\nview 540 960\nseed 3\nframes 20\n0 time 0.01\n", 0),
              0u)
        << ReadText(first);
    EXPECT_NE(ReadText(first).find("8 key 6"), std::string::npos) << ReadText(first);
}

// Without --frames a replay ends with its last event; one without any ends at once, in every
// form of header a recording has had. The alarm turns a run that never ends into a failure.
TEST_F(ApplicationTest, AReplayEndsWithItsLastEvent) {
    // In this style the child starts the test program afresh and runs this test up to the checked
    // statement, instead of carrying on from a fork. The set-up above that statement therefore
    // runs in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto script = _folder / "script.txt";
    for (const char* text : {"powerhoop-input 1\n", "basketball-input 1\nview 540 960\n",
                             "powerhoop-input 1\nview 540 960\n\n40 key 5\n"}) {
        SCOPED_TRACE(text);
        std::ofstream(script) << text;
        // Only the child's standard error is matched, so the summary held in _out is copied there.
        // The alarm kills the child by a signal, which does not count as exiting with a code, and
        // _exit passes on the status at once.
        EXPECT_EXIT(
            {
                ::alarm(120);
                const int status = Run({"--headless", "--input", script.string(), "--data-dir",
                                        (_folder / "data").string()});
                std::cerr << _err.str() << _out.str() << std::flush;
                ::_exit(status);
            },
            ::testing::ExitedWithCode(kExitOk), "summary: games finished 0");
    }
}

// The last miss (the test key 6) and the pause button's release in the same frame: the pause
// ends the game, and the saved game and the stored throws are kept as they were.
TEST_F(ApplicationTest, APauseAndAFinishInOneFrameEndTheGameOnce) {
    const auto data = _folder / "data";
    std::filesystem::create_directories(data / "Save");
    std::ofstream(data / "settings.json") << "{\"MissThrows\":3}";
    // Compared as exact text after the run, so even the same game written with other spacing would
    // fail.
    const std::string saved =
        "{\"BasketsInStacks\":[[2,4],[8],[2]],\"Score\":12,\"Progress\":1,\"BallNumber\":2,"
        "\"NextBallNumber\":4}";
    std::ofstream(data / "Save" / "GameSave.txt") << saved;
    // The start button, then the pause button, of a 540 x 960 view.
    const auto script = _folder / "script.txt";
    // Frame 301 holds both the release at 55 905 and the key.
    std::ofstream(script) << "powerhoop-input 1\nview 540 960\n73 down 270 300\n74 up 270 300\n"
                             "300 down 55 905\n301 up 55 905\n301 key 6\n";
    ASSERT_EQ(Run({"--headless", "--debug", "--frames", "1200", "--fixed-dt", "0.008333", "--seed",
                   "1", "--data-dir", data.string(), "--input", script.string()}),
              kExitOk)
        << _err.str();
    EXPECT_TRUE(_err.str().empty()) << _err.str();
    const std::string events = ReadText(data / engine::Analytics::kFileName);
    // Shows that a game began and that the events were stored; without it, an empty or absent file
    // would satisfy the next check.
    EXPECT_NE(events.find("level_start"), std::string::npos) << events;
    EXPECT_EQ(events.find("level_finish"), std::string::npos) << events;
    EXPECT_NE(_out.str().find("games finished 0,"), std::string::npos) << _out.str();
    EXPECT_EQ(ReadText(data / "Save" / "GameSave.txt"), saved);
    // The file was set up without a space after the colon, so finding one shows that the run wrote
    // the settings again and kept the 3.
    EXPECT_NE(ReadText(data / "settings.json").find("\"MissThrows\": 3"), std::string::npos);
}

// A flick whose press and move share a frame, and a release and press that share one, are
// recorded in their order and play back to the same game.
TEST_F(ApplicationTest, PressesAndReleasesSharingAFrameReplayAsPlayed) {
    const auto script = _folder / "script.txt";
    // Already in the form the recorder writes, with seed, frames and time matching the options
    // below, so the first recording can be compared with the script itself.
    std::ofstream(script)
        << "powerhoop-input 2\nview 540 960\nseed 5\nframes 900\n0 time 0.008333\n"
           "73 down 270 300\n74 up 270 300\n"
           "300 down 270 600\n300 move 265 700\n320 up 265 700\n"
           "420 down 270 600\n440 up 270 700\n440 down 270 600\n"
           "460 move 270 700\n470 up 270 700\n";
    const auto first = _folder / "first.txt";
    const auto second = _folder / "second.txt";
    std::string summaries[2];
    int run = 0;
    // Each run gets a data folder of its own, data0 and data1, so the second does not start from
    // what the first one stored.
    for (const auto& [input, record] : {std::pair{script, first}, std::pair{first, second}}) {
        ASSERT_EQ(Run({"--headless", "--frames", "900", "--fixed-dt", "0.008333", "--seed", "5",
                       "--data-dir", (_folder / ("data" + std::to_string(run))).string(), "--input",
                       input.string(), "--record", record.string()}),
                  kExitOk)
            << _err.str();
        summaries[run++] = _out.str();
    }
    EXPECT_EQ(ReadText(first), ReadText(script));
    EXPECT_EQ(ReadText(second), ReadText(first));
    EXPECT_EQ(summaries[0], summaries[1]);
    // Two runs without a single throw would have equal summaries as well; the count rules that
    // out. The comma keeps 2 from matching 20.
    EXPECT_NE(summaries[0].find("throws 2,"), std::string::npos) << summaries[0];
}

TEST_F(ApplicationTest, MalformedInputFileIsAUsageErrorNamingFileAndLine) {
    const auto script = _folder / "bad.txt";
    std::ofstream(script) << "powerhoop-input 1\n3 down 540 960\n4 wiggle 1 2\n";
    EXPECT_EQ(Run({"--headless", "--frames", "10", "--input", script.string()}), kExitUsage);
    EXPECT_NE(_err.str().find(script.string()), std::string::npos) << _err.str();
    EXPECT_NE(_err.str().find("line 3"), std::string::npos) << _err.str();
    EXPECT_NE(_err.str().find("--help"), std::string::npos) << _err.str();
}

TEST_F(ApplicationTest, MissingInputFileIsAUsageError) {
    const auto script = _folder / "absent.txt";
    EXPECT_EQ(Run({"--headless", "--input", script.string()}), kExitUsage);
    EXPECT_NE(_err.str().find(script.string()), std::string::npos) << _err.str();
}

// Found at the start, before a frame runs or the data folder is made, not after the whole run.
TEST_F(ApplicationTest, UnwritableOutputFilesAreUsageErrorsAtTheStart) {
    std::filesystem::create_directories(_folder / "a-folder");
    const struct {
        const char* option;
        std::filesystem::path path;
        const char* why;
    } cases[] = {
        {"--record", _folder / "missing-folder/record.txt", "No such file or directory"},
        {"--record", _folder / "a-folder", "Is a directory"},
        {"--screenshot", _folder / "missing-folder/shot.png", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto data = _folder / "data";
        EXPECT_EQ(Run({"--frames", "2", "--data-dir", data.string(), c.option, c.path.string()}),
                  kExitUsage);
        // The message must join the option and its path, as in "--record" followed by the path, to
        // tell which output is meant.
        EXPECT_NE(_err.str().find(std::string(c.option) + " " + c.path.string()), std::string::npos)
            << _err.str();
        EXPECT_NE(_err.str().find(c.why), std::string::npos) << _err.str();
        // The path is the same for all cases, so a folder made in one would show up in the next
        // too.
        EXPECT_FALSE(std::filesystem::exists(data));
    }
}

// The check opens nothing for writing that it keeps: the run below stops at its data folder.
TEST_F(ApplicationTest, CheckingAnOutputFileChangesNothing) {
    const auto record = _folder / "record.txt";
    std::ofstream(record) << "kept";
    std::ofstream(_folder / "not-a-folder") << "x";
    // One file exists and one does not: opening the first for writing could empty it, and opening
    // the second could leave it behind.
    for (const auto& path : {record, _folder / "new.txt"}) {
        EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir",
                       (_folder / "not-a-folder").string(), "--record", path.string()}),
                  kExitUsage);
    }
    EXPECT_EQ(ReadText(record), "kept");
    EXPECT_FALSE(std::filesystem::exists(_folder / "new.txt"));
}

TEST_F(ApplicationTest, ADataFolderPathThatCannotBeAFolderIsAUsageError) {
    std::ofstream(_folder / "file") << "x";
    const struct {
        std::filesystem::path path;
        std::string why;
    } cases[] = {
        {_folder / "file", "it is a file, not a folder"},
        {_folder / "file/below", "it would lie inside " + (_folder / "file").string()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", c.path.string()}), kExitUsage);
        EXPECT_NE(_err.str().find(c.path.string()), std::string::npos) << _err.str();
        EXPECT_NE(_err.str().find(c.why), std::string::npos) << _err.str();
        // Copied because str() returns a new string at each call, and begin and end must come from
        // the same one.
        const std::string message = _err.str();
        // One line break means the reason is given once, on a single line.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
}

// Nothing to lose yet: a data folder that cannot be written or read plays on with a warning,
// and a settings file that cannot be read or set aside is left exactly as it was.
TEST_F(ApplicationTest, ADataFolderThatCannotBeWrittenPlaysOnWithAWarning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto data = _folder / "data";
    const auto settings = data / "settings.json";
    constexpr const char* kNotKept = "settings will not be kept this run";
    const struct {
        const char* name;
        std::filesystem::perms folder;
        const char* settingsText;  // null: no file
        std::filesystem::perms file;
        const char* warning;
    } cases[] = {
        {"fresh read-only", std::filesystem::perms(0555), nullptr, {}, kNotKept},
        {"read-only with corrupt settings", std::filesystem::perms(0555), "{\"HighScore\": 1",
         std::filesystem::perms(0644), "stays"},
        {"unreadable", std::filesystem::perms(0), "{\"HighScore\": 5}",
         std::filesystem::perms(0644), kNotKept},
        {"unreadable settings", std::filesystem::perms(0755), "{\"HighScore\": 5}",
         std::filesystem::perms(0), kNotKept},
    };
    // The source tree's assets may be out of nobody's reach; the game then takes ./assets.
    const std::filesystem::path readable = _folder / "readable";
    engine::CopyReadableByAll(GameSession::DefaultAssetsFolder(), readable);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case, which works because that case gave the folder its permissions
        // back at its end.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (c.settingsText != nullptr) {
            std::ofstream(settings) << c.settingsText;
            std::filesystem::permissions(settings, c.file);
        }
        // Locked only after the settings file is in place, since a folder without write permission
        // refuses new files to an ordinary user.
        std::filesystem::permissions(data, c.folder);
        // Permission bits do not stop root, so the run has to be an ordinary user's. Doing this in
        // a child leaves the user and the working folder of the test itself as they were.
        EXPECT_EXIT(
            {
                engine::BecomeAnOrdinaryUser();
                std::filesystem::current_path(readable);
                const int status = Run({"--headless", "--frames", "10", "--fixed-dt", "0.008333",
                                        "--data-dir", data.string()});
                std::cerr << _err.str() << std::flush;
                ::_exit(status);
            },
            ::testing::ExitedWithCode(kExitOk), c.warning);
        // Opened again so that the settings can be reached below and the folder can be removed.
        std::filesystem::permissions(data, std::filesystem::perms(0755));
        if (c.settingsText != nullptr) {
            EXPECT_EQ(ReadText(settings), c.settingsText);
        }
    }
}

}  // namespace
}  // namespace app
