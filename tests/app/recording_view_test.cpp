// A recording plays the same game wherever it is replayed: in a window or headless, and in a
// view of another size than the one it was made in. Every run is a process of its own, as the
// engine numbers its colliders across a process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/platform/display.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

// Long enough for a goal, whose save is the outcome compared.
constexpr const char* kCommon = " --frames 400 --seed 4 --fixed-dt 0.008333";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class RecordingViewTest : public ::testing::Test {
protected:
    // The saved game a run leaves, which holds the field, the balls and the score.
    std::string SavedGameOf(const std::string& name, const std::string& options) {
        const std::filesystem::path data = _folder.Path() / name;
        const std::string command = std::string(POWERHOOP_BINARY) + " " + options + kCommon +
                                    " --data-dir '" + data.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadText(data / "Save" / "GameSave.txt");
    }

    std::string Path(const std::string& name) const { return (_folder.Path() / name).string(); }

    engine::TemporaryFolder _folder;
};

// The same recording as made in a view of twice the size: every position doubled.
void WriteAtTwiceTheSize(const std::string& from, const std::string& to) {
    std::istringstream lines(ReadText(from));
    std::ofstream out(to);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string frame;
        std::string word;
        float x = 0.0f;
        float y = 0.0f;
        words >> frame >> word;
        if (frame == "view") {
            out << "view 1080 1920\n";
        } else if ((word == "down" || word == "move" || word == "up") && (words >> x >> y)) {
            out << frame << ' ' << word << ' ' << x * 2.0f << ' ' << y * 2.0f << '\n';
        } else {
            out << line << '\n';
        }
    }
}

TEST_F(RecordingViewTest, AHeadlessRecordingPlaysAlikeFromAViewOfAnotherSize) {
    const std::string made =
        SavedGameOf("made", "--autoplay --headless --record '" + Path("made.txt") + "'");
    ASSERT_FALSE(made.empty()) << "no goal was scored to save";
    ASSERT_NE(ReadText(Path("made.txt")).find("\nview 540 960\n"), std::string::npos);
    WriteAtTwiceTheSize(Path("made.txt"), Path("twice.txt"));
    EXPECT_EQ(SavedGameOf("twice", "--headless --input '" + Path("twice.txt") + "'"), made);
}

TEST_F(RecordingViewTest, AWindowsRecordingPlaysAlikeHeadlessAndFromAViewOfAnotherSize) {
    if (!engine::HasDisplay()) {
        GTEST_SKIP() << "needs a display (run under Xvfb without SDL_VIDEODRIVER=dummy)";
    }
    const std::string made =
        SavedGameOf("window", "--autoplay --record '" + Path("window.txt") + "'");
    ASSERT_FALSE(made.empty()) << "no goal was scored to save";
    EXPECT_EQ(SavedGameOf("headless", "--headless --input '" + Path("window.txt") + "'"), made);
    WriteAtTwiceTheSize(Path("window.txt"), Path("twice.txt"));
    EXPECT_EQ(SavedGameOf("twice", "--headless --input '" + Path("twice.txt") + "'"), made);
}

}  // namespace
}  // namespace app
