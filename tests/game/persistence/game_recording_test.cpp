/*
 * Checks the text form of a recorded game and the file that keeps the best one. Recordings are
 * written and parsed back for equality, then damaged texts are parsed to see that the error names
 * the file and the line. The input part has its own format name, which has to be the same for
 * writing and reading. The file test builds on both: a readable recording comes back whole, and a
 * corrupt one is logged and cleared away.
 */
#include "game/persistence/game_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/files.h"
#include "game/persistence/best_game_file.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

const engine::RecordingFormat kInput{"test-input 2", {}};
const SaveLimits kLimits{5, 20};

// A sample with values that a careless format would lose: a zero and a negative setting, an empty
// stack between two filled ones, and fractional pointer and time values.
GameRecording AGame() {
    GameRecording game;
    game.Score = 1262;
    game.Settings = {{"MissThrows", 0}, {"BallTheme", 3}, {"HighScore", -7}};
    game.SavedGame = SaveData{{{2, 8}, {}, {4}}, 120, 3, 4, 2};
    engine::Random random(9);
    // One draw moves the generator past its seeded state, so the recording must carry the actual
    // state and not just a seed.
    random.Range(0, 10);
    game.RandomState = random.State();
    game.Input.SetView({540, 960});
    game.Input.AddFrameTime(0, 1.0f / 120.0f);
    game.Input.Add(3, {true, true, false, {270.0f, 625.5f}, {}});
    game.Input.SetLength(40);
    return game;
}

TEST(GameRecordingTest, TextReadsBackAsTheSameGame) {
    for (const bool resumed : {true, false}) {
        GameRecording game = AGame();
        // The second pass drops the saved game and sets the debug flag, covering a recording
        // without the optional part.
        if (!resumed) {
            game.SavedGame.reset();
            game.Debug = true;
        }
        const std::string text = GameRecordingText(game, kInput);
        EXPECT_EQ(ParseGameRecording(text, "game.txt", kInput, kLimits), game) << text;
    }
}

TEST(GameRecordingTest, SettingsNoGameCanHaveAreLeftOut) {
    GameRecording game = AGame();
    // A setting is written as one line with the name and value separated by a space. A name
    // containing a space or a line break could not be read back, so the writer has to skip it.
    game.Settings["two words"] = 1;
    game.Settings["line\nbreak"] = 2;
    const GameRecording read =
        ParseGameRecording(GameRecordingText(game, kInput), "game.txt", kInput, kLimits);
    EXPECT_EQ(read.Settings, AGame().Settings);
}

// Name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores. Expected is a fragment of the message, not the whole of it.
struct BadText {
    const char* Name;
    std::string Text;
    const char* Expected;
};

class GameRecordingFaultTest : public ::testing::TestWithParam<BadText> {};

// Each fault is named with the file and the line it is on.
TEST_P(GameRecordingFaultTest, IsRefusedNamingFileAndLine) {
    try {
        ParseGameRecording(GetParam().Text, "game.txt", kInput, kLimits);
        // Reached only when the parser accepts the text. An exception of another type is not
        // caught here, and the test framework reports it as a failure.
        FAIL() << "read without an error";
    } catch (const engine::DataFileError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Expected), std::string::npos)
            << error.what();
    }
}

// A real generator state, so the texts that use it fail for their intended fault and not for this
// line.
const std::string kRandom = "random " + engine::Random(1).State() + "\n";
const std::string kInputPart = "input\ntest-input 2\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, GameRecordingFaultTest,
    ::testing::Values(
        BadText{"NoHeader", "score 1\n" + kRandom + kInputPart, "game.txt, line 1: first line"},
        BadText{"NoScore", "powerhoop-game 1\n" + kRandom + kInputPart, "no score line"},
        BadText{"NoRandomState", "powerhoop-game 1\nscore 1\n" + kInputPart, "no random line"},
        BadText{"NoInput", "powerhoop-game 1\nscore 1\n" + kRandom, "no input line"},
        BadText{"SecondScore", "powerhoop-game 1\nscore 1\nscore 2\n" + kRandom + kInputPart,
                "game.txt, line 3: a second \"score\""},
        BadText{"NegativeScore", "powerhoop-game 1\nscore -1\n" + kRandom + kInputPart,
                "line 2: a whole number from 0"},
        BadText{"SecondSetting",
                "powerhoop-game 1\nscore 1\nsetting A 1\nsetting A 2\n" + kRandom + kInputPart,
                "line 4: a second setting \"A\""},
        BadText{"SettingWithoutValue",
                "powerhoop-game 1\nscore 1\nsetting A\n" + kRandom + kInputPart,
                "line 3: a setting's name and value"},
        BadText{"SettingPastInt",
                "powerhoop-game 1\nscore 1\nsetting A 2147483648\n" + kRandom + kInputPart,
                "line 3: a whole number"},
        BadText{"RandomStateCut", "powerhoop-game 1\nscore 1\nrandom 1 2 3\n" + kInputPart,
                "line 3: not the state of the random numbers"},
        BadText{"SavedGamePastTheLimits",
                "powerhoop-game 1\nscore 1\n" + kRandom +
                    "saved-game {\"BasketsInStacks\":[[2,2,2,2,2,2]]}\n" + kInputPart,
                "game.txt, line 4"},
        BadText{"UnknownPart", "powerhoop-game 1\nscore 1\nfirst-ball 1\n" + kRandom + kInputPart,
                "line 3: unknown part \"first-ball\""},
        BadText{"FaultyInput", "powerhoop-game 1\nscore 1\n" + kRandom + kInputPart + "1 jump\n",
                "game.txt (its input), line 2: unknown word \"jump\""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BestGameFileTest, KeepsAGameAndSetsAsideAFileThatIsNone) {
    const engine::TemporaryFolder temporary;
    const BestGameFile file(temporary.Path(), kInput, kLimits);
    EXPECT_EQ(file.Read(), std::nullopt) << "no file yet";
    file.Write(AGame());
    EXPECT_EQ(file.Path(), temporary.Path() / "Records" / "BestGame.txt");
    EXPECT_EQ(file.Read(), AGame());

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read. The header is valid and only the score is not a number.
    std::ofstream(file.Path(), std::ios::trunc) << "powerhoop-game 1\nscore many\n";
    // The capture has to exist before the read that logs the message.
    const engine::LogCapture log;
    EXPECT_EQ(file.Read(), std::nullopt);
    EXPECT_TRUE(log.Contains("The best game's recording is corrupt")) << log.Text();
    EXPECT_FALSE(std::filesystem::exists(file.Path())) << "the bad file stays in the way";
    // With the corrupt file out of the way, reading again behaves as if no game had ever been
    // kept.
    EXPECT_EQ(file.Read(), std::nullopt);
}

}  // namespace
}  // namespace game
