#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/ecs/world_extensions.h"
#include "engine/runtime/engine_runtime.h"
#include "game/persistence/history_provider.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/flow_records.h"
#include "game/records/score_records.h"
#include "tests/support/error_lines.h"
#include "tests/support/temporary_folder.h"

extern char** environ;

namespace app {
namespace {

int RunGame(std::vector<std::string> arguments, std::ostream& out, std::ostream& err) {
    arguments.insert(arguments.begin(), "powerhoop");
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    return RunApplication(static_cast<int>(pointers.size()), pointers.data(), out, err);
}

// With a wide aim noise most throws miss, so a game is over in a few dozen throws: the first
// continue offer is taken, the second declined.
TEST(AutoplayTest, AShortAutoplayGamePlaysToItsFinishWithoutAnError) {
    engine::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    const engine::ErrorLines errors;
    EXPECT_EQ(
        RunGame({"--autoplay", "--autoplay-noise", "35", "--headless", "--games", "1", "--seed",
                 "3", "--fixed-dt", "0.008333", "--data-dir", folder.Path().string()},
                out, err),
        kExitOk)
        << err.str();
    EXPECT_EQ(errors.Lines(), "");
    const std::string summary = out.str();
    EXPECT_EQ(summary.rfind("summary: games finished 1, throws ", 0), 0u) << summary;
    EXPECT_NE(summary.find(", misses "), std::string::npos);
    EXPECT_NE(summary.find(", best score "), std::string::npos);
    EXPECT_FALSE(game::SaveProvider(folder.Path()).HasSavedGame()) << "the game ended for good";
    const game::PlayHistory history = game::HistoryProvider(folder.Path()).History();
    EXPECT_EQ(history.GamesPlayed, 1) << "the continued game is one game in the records";
    EXPECT_NE(summary.find(", goals " + std::to_string(history.TotalGoals) + ","),
              std::string::npos)
        << "the records hold the run's " << history.TotalGoals << " goals: " << summary;
}

// The summary line of the binary run in its own process (the engine numbers its colliders
// across a process, so runs inside one process are not alike) with these options.
std::string SummaryOfRun(const std::string& options) {
    engine::TemporaryFolder folder;
    const std::string command = std::string(POWERHOOP_BINARY) + " " + options + " --data-dir '" +
                                folder.Path().string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) {
        return {};
    }
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    EXPECT_EQ(pclose(pipe), 0);
    const std::size_t summary = output.rfind("summary: ");
    return summary == std::string::npos ? output : output.substr(summary);
}

// Two processes with the same seed play the same games.
TEST(AutoplayTest, TheSameSeedPlaysTheSameGames) {
    std::vector<std::string> summaries;
    for (int run = 0; run < 2; ++run) {
        summaries.push_back(
            SummaryOfRun("--autoplay --autoplay-noise 1 --headless --frames 1500 --seed 11 "
                         "--fixed-dt 0.008333"));
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    EXPECT_NE(summaries[0].find("goals "), std::string::npos);
}

// The player plans in frames of 1/120 second; measured frames (a fast headless run's are tiny)
// would play a different game in every run and in a window. A run given that frame time, to
// the last bit, plays the same game.
TEST(AutoplayTest, WithoutAFixedFrameTimeTheAutoplayStillPlaysInFixedFrames) {
    const std::string options = "--autoplay --autoplay-noise 1 --headless --frames 1500 --seed 11";
    const std::string summary = SummaryOfRun(options);
    EXPECT_EQ(summary,
              SummaryOfRun(options + " --fixed-dt " + engine::NumberText::Format(1.0f / 120.0f)));
    EXPECT_NE(summary.find("goals "), std::string::npos) << summary;
    EXPECT_EQ(summary.find("goals 0,"), std::string::npos) << summary;
}

// A running game is killed without warning after a goal; the next start finds the field, the
// score and the balls of that goal's save.
TEST(AutoplayTest, AGameKilledAfterAGoalComesBackAsItWasSaved) {
    engine::TemporaryFolder folder;
    const game::SaveProvider saves(folder.Path());
    const std::string dataDir = folder.Path().string();
    std::vector<std::string> arguments{POWERHOOP_BINARY, "--autoplay", "--headless", "--frames",
                                       "100000",         "--seed",     "5",          "--fixed-dt",
                                       "0.008333",       "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, POWERHOOP_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!saves.HasSavedGame() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it could be killed";
    ASSERT_TRUE(saves.HasSavedGame()) << "no goal was saved in time";
    const game::SaveData saved = saves.GetSaveData();

    engine::EngineRuntime runtime(nullptr);
    GameSession session(runtime, folder.Path(), GameSession::DefaultAssetsFolder());
    runtime.Step(1.0f / 120.0f);
    engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
        *session.Startup().ApplicationWorld());
    for (int frame = 0; frame < 180; ++frame) {
        runtime.Step(1.0f / 120.0f);
    }
    engine::World& world = *session.Startup().InGameWorld();
    EXPECT_EQ(session.Startup().GetBasketField()->GetBasketsInStacks(), saved.BasketsInStacks);
    EXPECT_EQ(world.GetFilter<game::ScoreComponent>().First().Get<game::ScoreComponent>().Score,
              saved.Score);
    const engine::Entity ball = world.GetFilter<game::ReadyForThrowingBallTag>().First();
    EXPECT_EQ(ball.Get<game::NumberComponent>().Number, saved.BallNumber);
    if (saved.NextBallNumber >= 2) {
        const engine::Entity next = world.GetFilter<game::NextBallTag>().First();
        EXPECT_EQ(next.Get<game::NumberComponent>().Number, saved.NextBallNumber);
    }
}

}  // namespace
}  // namespace app
