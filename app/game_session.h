#pragma once
// The game as the binary runs it: the settings store, haptics and analytics in the data
// folder, the authored content from the assets folder, and the entry behaviour on top.

#include <filesystem>
#include <memory>

#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_haptics.h"
#include "engine/runtime/engine_runtime.h"
#include "game/frame/game_scene_context.h"
#include "game/frame/game_startup.h"
#include "game/frame/play_tally.h"
#include "game/frame/static_data_provider.h"

namespace app {

class GameSession {
public:
    static constexpr const char* kSettingsFileName = "settings.json";

    // The data folder is created when missing. A bad data file throws engine::DataFileError;
    // nothing stays bound then.
    GameSession(engine::EngineRuntime& runtime, const std::filesystem::path& dataFolder,
                const std::filesystem::path& assetsFolder);
    // Takes the scene's objects down while the services and data they use still exist.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    game::GameStartup& Startup() const { return *_startup; }
    game::GameSceneContext& SceneContext() const { return *_sceneContext; }
    const game::StaticDataProvider& StaticData() const { return *_staticData; }
    engine::RecordingHaptics& Haptics() { return _haptics; }
    // What happened in play so far.
    const game::PlayTally& Tally() const { return _tally; }

    // The repository's assets folder when the binary was built from it, else ./assets.
    static std::filesystem::path DefaultAssetsFolder();

private:
    void Unbind();
    void DestroySceneObjects();

    engine::EngineRuntime& _runtime;
    engine::KeyValueStore _store;
    engine::RecordingHaptics _haptics;
    engine::Analytics _analytics;
    game::PlayTally _tally;
    std::unique_ptr<game::StaticDataProvider> _staticData;
    game::GameSceneContext* _sceneContext = nullptr;
    game::GameStartup* _startup = nullptr;
};

}  // namespace app
