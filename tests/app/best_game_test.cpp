// The best of a run's games is kept with all it started from, and plays again by itself, from a
// fresh start with nothing of the games before it, to the very same saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/game_replay.h"
#include "app/game_session.h"
#include "app/product.h"
#include "engine/core/log.h"
#include "engine/runtime/engine_runtime.h"
#include "game/persistence/best_game_file.h"
#include "game/persistence/save_file_format.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

using Saves = std::vector<std::string>;

// The saved game's file at each save of an autoplay run, game by game: a game ends for good
// when its saved game is deleted. Its frames of 11 ms take a physics step and a third each, so
// every game starts part way into a step, as a window's frames leave it.
std::vector<Saves> SavesByGame(const std::filesystem::path& dataFolder, int games, int seed) {
    std::vector<Saves> byGame(1);
    const engine::Log::Sink previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
            if (line == "SAVE") {
                byGame.back().push_back(ReadText(dataFolder / "Save" / "GameSave.txt"));
            } else if (line == "DELETE") {
                byGame.emplace_back();
            }
        });
    const std::vector<std::string> arguments{
        "powerhoop",        "--headless",         "--autoplay", "--games", std::to_string(games),
        "--seed",           std::to_string(seed), "--fixed-dt", "0.011",   "--data-dir",
        dataFolder.string()};
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunApplication(static_cast<int>(pointers.size()), pointers.data(), out, err), kExitOk)
        << err.str();
    engine::Log::SetSink(previous);
    byGame.pop_back();
    return byGame;
}

class SaveTexts : public game::SaveObserver {
public:
    void Saved(const game::SaveData& written) override {
        Texts.push_back(game::SerializeSaveData(written));
    }
    void Loaded(const game::SaveData&) override {}
    Saves Texts;
};

int LastScore(const Saves& saves) {
    return saves.empty() ? -1 : game::ParseSaveData(saves.back(), "save", {}).Score;
}

TEST(BestGameTest, TheBestOfSeveralGamesReplaysFromAFreshStartToTheSameSaves) {
    const engine::TemporaryFolder temporary;
    const std::filesystem::path data = temporary.Path() / "data";
    const std::vector<Saves> games = SavesByGame(data, 4, 7);
    ASSERT_EQ(games.size(), 4u);

    const std::optional<game::GameRecording> best =
        game::BestGameFile(data, RecordingFormat(), {}).Read();
    ASSERT_TRUE(best);
    const auto found = std::find_if(games.begin(), games.end(), [&](const Saves& saves) {
        return LastScore(saves) == best->Score;
    });
    ASSERT_NE(found, games.end()) << "no game ended with the kept score " << best->Score;
    ASSERT_NE(found, games.begin())
        << "the best game is the first, with nothing before it: this tuning needs another seed";
    for (const Saves& game : games) {
        EXPECT_LE(LastScore(game), best->Score) << "a better game was not kept";
    }

    engine::EngineRuntime runtime;
    runtime.GetRenderer().SetDrawableSize(DefaultView().Width, DefaultView().Height);
    SaveTexts replayed;
    GameReplay replay(runtime, *best, GameSession::DefaultAssetsFolder(), &replayed);
    while (!replay.Ended()) {
        replay.Step();
    }
    EXPECT_EQ(replayed.Texts, *found);
}

}  // namespace
}  // namespace app
