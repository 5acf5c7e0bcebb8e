#pragma once
// The shipped game on an engine runtime of its own, headless or in a window, with its settings,
// analytics and saved game in a temporary folder of its own: what the game benchmarks play.

#include <filesystem>
#include <memory>

#include "engine/platform/analytics.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_haptics.h"
#include "engine/runtime/engine_runtime.h"
#include "game/autoplay/autoplay_player.h"
#include "game/records/game_scene_context.h"
#include "game/records/save_observer.h"
#include "game/records/static_data_provider.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/services/vibrator.h"
#include "game/startup/game_startup.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 120.0f;

// Counts the saved games the game writes; each is a write of the file inside a frame.
class SaveCounter : public game::SaveObserver {
public:
    void Saved(const game::SaveData&) override { ++Count; }
    void Loaded(const game::SaveData&) override {}
    void Deleted() override {}
    int Count = 0;
};

// Stacks and baskets per stack of a field; zero for the tuning file's own.
struct FieldShape {
    int Stacks = 0;
    int BasketsPerStack = 0;
};

class GameFixture {
public:
    // Headless when window is null; the window's context must be current. The settings and the
    // saved game are written by a file writer of the given mode, as the game session does.
    explicit GameFixture(const char* name, engine::Window* window = nullptr,
                         engine::FileWriter::Mode writes = engine::FileWriter::Mode::OwnThread,
                         FieldShape field = {});
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    engine::EngineRuntime& Runtime() { return _runtime; }
    engine::Input& GetInput() { return _runtime.GetInput(); }
    void Step() { _runtime.Step(kFrame); }
    // Lets the game reach a steady state: the menu's fly-in, or the first ball and baskets.
    void Settle();
    // Taps start as the menu's button would, and settles.
    void StartPlaying();
    game::AutoplayPlayer MakePlayer();
    // Smoke and fire on the ready ball, as a streak of clean goals has it.
    void SetReadyBallOnFire();

    game::GameStartup& Startup() { return *_startup; }
    game::GameSceneContext& SceneContext() { return *_sceneContext; }
    const game::GameStaticData& Data() const { return _staticData->GameStaticData; }
    game::SettingsProvider& Settings() { return _settings; }
    // Where the game keeps its settings and saved game.
    const std::filesystem::path& Folder() const { return _folder; }
    const SaveCounter& Saves() const { return _saves; }
    // Seconds of one write of the game's saved file, the mean of `times` writes of the game
    // saved last by the same writer into a folder beside it; 0 when nothing was saved yet.
    double MeanSaveSeconds(int times) const;

private:
    std::filesystem::path _folder;
    engine::FileWriter _writer;
    engine::KeyValueStore _store;
    engine::RecordingHaptics _haptics;
    game::SettingsProvider _settings{_store};
    game::Vibrator _vibrator{_haptics, _settings};
    game::SoundEffects _sounds{nullptr, nullptr, _settings};
    engine::Analytics _analytics;
    SaveCounter _saves;
    engine::EngineRuntime _runtime;
    std::unique_ptr<game::StaticDataProvider> _staticData;
    game::GameSceneContext* _sceneContext = nullptr;
    game::GameStartup* _startup = nullptr;
};

}  // namespace bench
