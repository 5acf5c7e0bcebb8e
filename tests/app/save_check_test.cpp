#include "game/startup/save_check.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "engine/platform/file_faults.h"
#include "engine/runtime/engine_runtime.h"
#include "game/persistence/save_provider.h"
#include "game/records/flow_records.h"
#include "game/records/score_records.h"
#include "tests/support/error_lines.h"
#include "tests/support/temporary_folder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

// A session watched by the check, stepped as the game binary's run steps it.
class SaveCheckTest : public ::testing::Test {
protected:
    SaveCheckTest() { _check.Watch(_session.Startup()); }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            _runtime.Step(kFrame);
            _check.AfterFrame(kFrame);
        }
    }
    // From the menu into a game, or back to the menu and into the game again.
    void Play() {
        Frames(1);
        engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
            *_session.Startup().ApplicationWorld());
        Frames(150);
    }
    void Resume() {
        engine::WorldExtensions::NewEntityWith<game::PauseGameRequest>(Game());
        Frames(60);
        Play();
    }
    engine::World& Game() { return *_session.Startup().InGameWorld(); }
    const game::SaveProvider& Saves() { return _session.Startup().GetSaveProvider(); }

    engine::ErrorLines _errors;
    engine::TemporaryFolder _folder;
    engine::EngineRuntime _runtime{nullptr};
    game::SaveCheck _check;
    GameSession _session{_runtime, _folder.Path(), GameSession::DefaultAssetsFolder(),
                         GameSession::Settings{nullptr, false, &_check}};
};

// A save that reads back as written, and a load of it, pass; a file changed behind the game's
// back between them is reported.
TEST_F(SaveCheckTest, ALoadOfAnythingButTheLastSaveIsReported) {
    Play();
    engine::WorldExtensions::NewEntityWith<game::SaveGameRequest>(Game());
    Frames(1);
    Resume();
    EXPECT_EQ(_check.SavesChecked(), 1);
    EXPECT_EQ(_check.LoadsChecked(), 1);
    EXPECT_EQ(_errors.Lines(), "");

    game::SaveData other = Saves().GetSaveData();
    other.Score += 10;
    Saves().Save(other);
    Resume();
    EXPECT_NE(_errors.Lines().find("save check: a game loads "), std::string::npos)
        << _errors.Lines();
}

// While writing fails the game is held in memory and the file is not the game: the check says
// nothing of it, and reads the file back once a save goes through again.
TEST_F(SaveCheckTest, AFileBehindTheHeldGameIsNoReadBackError) {
    const auto saveWithScore = [&](int score) {
        Game().GetFilter<game::ScoreComponent>().First().Get<game::ScoreComponent>().Score = score;
        engine::WorldExtensions::NewEntityWith<game::SaveGameRequest>(Game());
        Frames(20);
    };
    Play();
    saveWithScore(10);
    engine::FileFaults::Arm(engine::FileFault::FailedWrite, "GameSave.txt", 1000);
    saveWithScore(20);
    saveWithScore(30);
    engine::FileFaults::Disarm();
    saveWithScore(40);
    EXPECT_EQ(_check.SavesChecked(), 4);
    EXPECT_EQ(Saves().GetSaveData().Score, 40);
    EXPECT_EQ(_errors.Lines(), "");
}

}  // namespace
}  // namespace app
