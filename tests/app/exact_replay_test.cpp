// A game played in a window, its frames timed by the clock, replays headless to the very same
// saves: each "SAVE" line and the saved game's file as it stood then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/product.h"
#include "engine/core/log.h"
#include "engine/input/input_recording.h"
#include "tests/engine/platform/display.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the game in-process and returns the saved game's file at each of its saves.
std::vector<std::string> SavesOf(std::vector<std::string> arguments,
                                 const std::filesystem::path& dataFolder) {
    std::vector<std::string> saves;
    const engine::Log::Sink previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
            if (line == "SAVE") {
                saves.push_back(ReadText(dataFolder / "Save" / "GameSave.txt"));
            }
        });
    arguments.insert(arguments.begin(), {"powerhoop", "--data-dir", dataFolder.string()});
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunApplication(static_cast<int>(pointers.size()), pointers.data(), out, err);
    engine::Log::SetSink(previous);
    EXPECT_EQ(status, kExitOk) << err.str();
    return saves;
}

// The autoplay's throws, kept without their frame times so the window plays them at its own.
void WriteUntimedThrows(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto timed = folder / "timed.txt";
    SavesOf({"--headless", "--autoplay", "--frames", "700", "--fixed-dt", "0.008333", "--seed", "2",
             "--record", timed.string()},
            folder / "autoplay");
    std::istringstream lines(ReadText(timed));
    std::ofstream untimed(path);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" time ") == std::string::npos) {
            untimed << line << '\n';
        }
    }
}

TEST(ExactReplayTest, AWindowedGameTimedByTheClockReplaysHeadlessToTheSameSaves) {
    if (!engine::HasDisplay()) {
        GTEST_SKIP() << "needs a display (run under Xvfb without SDL_VIDEODRIVER=dummy)";
    }
    const engine::TemporaryFolder temporary;
    const std::filesystem::path& folder = temporary.Path();
    const auto throws = folder / "throws.txt";
    WriteUntimedThrows(throws, folder);
    const auto played = folder / "played.txt";
    const std::vector<std::string> inWindow =
        SavesOf({"--input", throws.string(), "--frames", "700", "--record", played.string()},
                folder / "window");
    ASSERT_GE(inWindow.size(), 2u) << "too few goals to compare";

    const auto recording = engine::InputRecording::Read(played, RecordingFormat());
    std::set<float> times;
    for (std::uint64_t frame = 0; frame < recording.Length(); ++frame) {
        times.insert(recording.FrameSecondsAt(frame).value());
    }
    ASSERT_GT(times.size(), 1u) << "the window's frames were not timed by the clock";

    EXPECT_EQ(SavesOf({"--headless", "--input", played.string()}, folder / "replay"), inWindow);
}

}  // namespace
}  // namespace app
