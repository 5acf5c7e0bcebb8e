#pragma once
// Runs of the game program in this process for the app's tests, and the saves a run makes.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/game_replay.h"
#include "app/game_session.h"
#include "app/product.h"
#include "engine/runtime/engine_runtime.h"
#include "game/persistence/game_recording.h"
#include "game/persistence/save_file_format.h"
#include "game/records/save_observer.h"

namespace app {

// The saved game's text at each save of a run, game by game, for a game ends for good when its
// saved game is deleted. Told by the game itself, so a save the writer thread folded into the
// next one's write still counts.
class RunSaves : public game::SaveObserver {
public:
    void Saved(const game::SaveData& written) override {
        _byGame.back().push_back(game::SerializeSaveData(written));
    }
    void Loaded(const game::SaveData&) override {}
    void Deleted() override { _byGame.emplace_back(); }

    // The games that ended, each with its saves.
    std::vector<std::vector<std::string>> EndedGames() const {
        return {_byGame.begin(), _byGame.end() - 1};
    }
    std::vector<std::string> All() const {
        std::vector<std::string> all;
        for (const auto& game : _byGame) {
            all.insert(all.end(), game.begin(), game.end());
        }
        return all;
    }

private:
    std::vector<std::vector<std::string>> _byGame{1};
};

// Runs the program with these arguments after its name, telling `saves` of its saves when
// given; expects it to succeed.
inline void RunProgram(const std::vector<std::string>& arguments,
                       game::SaveObserver* saves = nullptr) {
    std::vector<const char*> pointers{kProgramName};
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunApplication(static_cast<int>(pointers.size()), pointers.data(), out, err, saves),
              kExitOk)
        << err.str();
}

// The saved game's text at each save of a kept game played again from a fresh start, headless.
inline std::vector<std::string> ReplayedSaves(const game::GameRecording& kept) {
    struct Texts : game::SaveObserver {
        void Saved(const game::SaveData& written) override {
            All.push_back(game::SerializeSaveData(written));
        }
        void Loaded(const game::SaveData&) override {}
        void Deleted() override {}
        std::vector<std::string> All;
    } texts;
    engine::EngineRuntime runtime;
    runtime.GetRenderer().SetDrawableSize(DefaultView().Width, DefaultView().Height);
    GameReplay replay(runtime, kept, GameSession::DefaultAssetsFolder(), &texts);
    while (!replay.Ended()) {
        replay.Step();
    }
    return texts.All;
}

}  // namespace app
