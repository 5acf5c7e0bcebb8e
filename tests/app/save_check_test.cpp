#include "game/persistence/save_check.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "engine/platform/file_faults.h"
#include "engine/runtime/engine_runtime.h"
#include "game/frame/flow_records.h"
#include "game/frame/score_records.h"
#include "game/persistence/save_provider.h"
#include "tests/support/error_lines.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

// A save that reads back as written, and a load of it, pass; a file changed behind the game's
// back between them is reported.
TEST(SaveCheckTest, ALoadOfAnythingButTheLastSaveIsReported) {
    engine::TemporaryFolder folder;
    engine::ErrorLines errors;
    {
        engine::EngineRuntime runtime(nullptr);
        game::SaveCheck check;
        GameSession session(runtime, folder.Path(), GameSession::DefaultAssetsFolder(),
                            GameSession::Settings{nullptr, false, &check});
        check.Watch(session.Startup());
        const auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                runtime.Step(kFrame);
                check.AfterFrame(kFrame);
            }
        };
        const auto resume = [&] {
            engine::WorldExtensions::NewEntityWith<game::PauseGameRequest>(
                *session.Startup().InGameWorld());
            frames(60);
            engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
                *session.Startup().ApplicationWorld());
            frames(150);
        };
        frames(1);
        engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
            *session.Startup().ApplicationWorld());
        frames(150);
        engine::WorldExtensions::NewEntityWith<game::SaveGameRequest>(
            *session.Startup().InGameWorld());
        frames(1);
        resume();
        EXPECT_EQ(check.SavesChecked(), 1);
        EXPECT_EQ(check.LoadsChecked(), 1);
        EXPECT_EQ(errors.Lines(), "");

        game::SaveData other = session.Startup().GetSaveProvider().GetSaveData();
        other.Score += 10;
        session.Startup().GetSaveProvider().Save(other);
        resume();
        EXPECT_NE(errors.Lines().find("save check: a game loads "), std::string::npos)
            << errors.Lines();
    }
}

// While writing fails the game is held in memory and the file is not the game: the check says
// nothing of it, and reads the file back once a save goes through again.
TEST(SaveCheckTest, AFileBehindTheHeldGameIsNoReadBackError) {
    engine::TemporaryFolder folder;
    engine::ErrorLines errors;
    {
        engine::EngineRuntime runtime(nullptr);
        game::SaveCheck check;
        GameSession session(runtime, folder.Path(), GameSession::DefaultAssetsFolder(),
                            GameSession::Settings{nullptr, false, &check});
        check.Watch(session.Startup());
        const auto saveWithScore = [&](int score) {
            engine::World& world = *session.Startup().InGameWorld();
            world.GetFilter<game::ScoreComponent>().First().Get<game::ScoreComponent>().Score =
                score;
            engine::WorldExtensions::NewEntityWith<game::SaveGameRequest>(world);
            for (int frame = 0; frame < 20; ++frame) {
                runtime.Step(kFrame);
                check.AfterFrame(kFrame);
            }
        };
        runtime.Step(kFrame);
        engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
            *session.Startup().ApplicationWorld());
        for (int frame = 0; frame < 150; ++frame) {
            runtime.Step(kFrame);
        }
        saveWithScore(10);
        engine::FileFaults::Arm(engine::FileFault::FailedWrite, "GameSave.txt", 1000);
        saveWithScore(20);
        saveWithScore(30);
        engine::FileFaults::Disarm();
        saveWithScore(40);
        EXPECT_EQ(check.SavesChecked(), 4);
        EXPECT_EQ(session.Startup().GetSaveProvider().GetSaveData().Score, 40);
    }
    EXPECT_EQ(errors.Lines(), "");
}

}  // namespace
}  // namespace app
