// The best of a run's games is kept with all it started from, and plays again by itself, from a
// fresh start with nothing of the games before it, to the very same saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/product.h"
#include "game/persistence/best_game_file.h"
#include "game/persistence/save_file_format.h"
#include "tests/app/program_runs.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

using Saves = std::vector<std::string>;

// The saved game's file at each save of an autoplay run, game by game. Its frames of 11 ms take
// a physics step and a third each, so every game starts part way into a step, as a window's
// frames leave it.
std::vector<Saves> SavesByGame(const std::filesystem::path& dataFolder, int games, int seed) {
    RunSaves saves;
    RunProgram({"--headless", "--autoplay", "--games", std::to_string(games), "--seed",
                std::to_string(seed), "--fixed-dt", "0.011", "--data-dir", dataFolder.string()},
               &saves);
    return saves.EndedGames();
}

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

    EXPECT_EQ(ReplayedSaves(*best), *found);
}

}  // namespace
}  // namespace app
