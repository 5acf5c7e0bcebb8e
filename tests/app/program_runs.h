#pragma once
// Runs of the game program in this process for the app's tests, and the saves a run makes.

#include <gtest/gtest.h>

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
#include "game/persistence/game_recording.h"
#include "game/persistence/save_file_format.h"
#include "game/records/save_observer.h"

namespace app {

// Runs the program with these arguments after its name; expects it to succeed.
inline void RunProgram(const std::vector<std::string>& arguments) {
    std::vector<const char*> pointers{kProgramName};
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunApplication(static_cast<int>(pointers.size()), pointers.data(), out, err), kExitOk)
        << err.str();
}

// While it lives: the saved game's file as it stood at each "SAVE" line, game by game, for a
// game ends for good when its saved game is deleted.
class SavesLogged {
public:
    explicit SavesLogged(std::filesystem::path dataFolder)
        : _file(std::move(dataFolder) / "Save" / "GameSave.txt") {
        _previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            if (line == "SAVE") {
                std::ifstream file(_file);
                _byGame.back().emplace_back(std::istreambuf_iterator<char>(file),
                                            std::istreambuf_iterator<char>());
            } else if (line == "DELETE") {
                _byGame.emplace_back();
            }
        });
    }
    ~SavesLogged() { engine::Log::SetSink(std::move(_previous)); }
    SavesLogged(const SavesLogged&) = delete;
    SavesLogged& operator=(const SavesLogged&) = delete;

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
    std::filesystem::path _file;
    std::vector<std::vector<std::string>> _byGame{1};
    engine::Log::Sink _previous;
};

// The saved game's text at each save of a kept game played again from a fresh start, headless.
inline std::vector<std::string> ReplayedSaves(const game::GameRecording& kept) {
    struct Texts : game::SaveObserver {
        void Saved(const game::SaveData& written) override {
            All.push_back(game::SerializeSaveData(written));
        }
        void Loaded(const game::SaveData&) override {}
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
