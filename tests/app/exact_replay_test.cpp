// A game played in a window, its frames timed by the clock, replays headless to the very same
// saves (each "SAVE" line and the saved game's file as it stood then): from the run's
// recording, and from the recording the game keeps of itself.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/product.h"
#include "engine/input/input_recording.h"
#include "game/persistence/best_game_file.h"
#include "tests/app/program_runs.h"
#include "tests/engine/platform/display.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

constexpr int kEnd = 690;

// Runs the game and returns the saved game's file at each of its saves.
std::vector<std::string> SavesOf(std::vector<std::string> arguments,
                                 const std::filesystem::path& dataFolder) {
    RunSaves saves;
    arguments.insert(arguments.end(), {"--data-dir", dataFolder.string()});
    RunProgram(arguments, &saves);
    return saves.All();
}

// The autoplay's throws, kept without their frame times so the window plays them at its own,
// and the debug key that then ends the game as a full field would.
void WriteUntimedThrows(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto timed = folder / "timed.txt";
    SavesOf({"--headless", "--autoplay", "--frames", "700", "--fixed-dt", "0.008333", "--seed", "2",
             "--record", timed.string()},
            folder / "autoplay");
    std::ifstream lines(timed);
    std::ofstream untimed(path);
    for (std::string line; std::getline(lines, line);) {
        const bool event = !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]));
        if (line.find(" time ") == std::string::npos && (!event || std::stoi(line) < kEnd)) {
            untimed << line << '\n';
        }
    }
    untimed << kEnd << " key 7\n";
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
    const std::vector<std::string> inWindow = SavesOf(
        {"--debug", "--input", throws.string(), "--frames", "700", "--record", played.string()},
        folder / "window");
    ASSERT_GE(inWindow.size(), 2u) << "too few goals to compare";

    const auto recording = engine::InputRecording::Read(played, RecordingFormat());
    std::set<float> times;
    for (std::uint64_t frame = 0; frame < recording.Length(); ++frame) {
        times.insert(recording.FrameSecondsAt(frame).value());
    }
    ASSERT_GT(times.size(), 1u) << "the window's frames were not timed by the clock";

    EXPECT_EQ(SavesOf({"--headless", "--debug", "--input", played.string()}, folder / "replay"),
              inWindow);
    const std::optional<game::GameRecording> kept =
        game::BestGameFile(folder / "window", RecordingFormat(), {}).Read();
    ASSERT_TRUE(kept) << "the game did not end to be kept";
    EXPECT_EQ(ReplayedSaves(*kept), inWindow);
}

}  // namespace
}  // namespace app
