#pragma once
// The game as the binary runs it: the settings store, haptics and analytics in the data
// folder, the authored content from the assets folder, and the entry behaviour on top. The
// settings and the saved game are written off the frame by the session's file writer, which
// goes last.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/program_files.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device_haptics.h"
#include "engine/platform/file_writer.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/engine_runtime.h"
#include "game/records/game_scene_context.h"
#include "game/records/games_observer.h"
#include "game/records/play_tally.h"
#include "game/records/save_data.h"
#include "game/records/save_observer.h"
#include "game/records/static_data_provider.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/services/vibrator.h"
#include "game/startup/game_startup.h"
#include "game/ui/about_info.h"
#include "game/ui/best_game_replay.h"
#include "game/ui/scene_reloader.h"

namespace app {

class GameSession {
public:
    static constexpr const char* kSettingsFileName = "settings.json";

    // What a session plays from when it may not touch the data folder: the settings and the
    // saved game, held in memory for its life.
    struct HeldStorage {
        engine::KeyValueStore::Values Settings;
        std::optional<game::SaveData> SavedGame;
    };

    struct Settings {
        // Answers the restart button; must outlive the session. Null: restarting does nothing.
        game::SceneReloader* Reloader = nullptr;
        // Adds the frame counter and the test controls.
        bool Debug = false;
        // Told of every save and load; must outlive the session. Null: nobody.
        game::SaveObserver* Saves = nullptr;
        // Told of games starting and ending; must outlive the session. Null: nobody.
        game::GamesObserver* Games = nullptr;
        // Set: the session plays from this and never reads or writes the data folder, which
        // is then not needed.
        const HeldStorage* Held = nullptr;
        // Watches the best game; must outlive the session. Null: nothing can be watched.
        game::BestGameReplay* Replay = nullptr;
        // Where the game's sounds play and what they are; both must outlive the session.
        // Either null: the game is silent.
        engine::AudioOutput* Audio = nullptr;
        const game::SoundBank* Bank = nullptr;
    };

    // The data folder is created when missing. A bad data file throws engine::DataFileError;
    // nothing stays registered on the scene then.
    GameSession(engine::EngineRuntime& runtime, const std::filesystem::path& dataFolder,
                const std::filesystem::path& assetsFolder, const Settings& settings);
    GameSession(engine::EngineRuntime& runtime, const std::filesystem::path& dataFolder,
                const std::filesystem::path& assetsFolder)
        : GameSession(runtime, dataFolder, assetsFolder, Settings{}) {}
    // Takes the scene's objects down while the services and data they use still exist, then
    // finishes the writes.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    game::GameStartup& Startup() const { return *_startup; }
    game::GameSceneContext& SceneContext() const { return *_sceneContext; }
    const game::StaticDataProvider& StaticData() const { return *_staticData; }
    engine::Haptics& Haptics() { return *_haptics; }
    game::SettingsProvider& PlayerSettings() { return *_settings; }
    const game::SettingsProvider& PlayerSettings() const { return *_settings; }
    const engine::KeyValueStore& Store() const { return _store; }
    bool HasDebugTools() const { return _debug; }
    // What happened in play so far.
    const game::PlayTally& Tally() const { return _tally; }
    // Every write handed over is done when it returns, a failed last one tried once more; for a
    // quit that does not run the destructor.
    void FinishWrites() { _writer.Close(); }
    const engine::FileWriter& Writer() const { return _writer; }

    // The assets installed beside the program (share/powerhoop/assets next to its bin/), else
    // the source tree's when the program was built from it, else ./assets.
    static std::filesystem::path DefaultAssetsFolder();
    // The same search, from a given location of the program.
    static std::filesystem::path AssetsFolderFor(const std::filesystem::path& executable);

private:
    void RegisterServices(const Settings& settings);
    // The settings and what reads them, on the scene and for the entry behaviour.
    void MakeGameServices(const Settings& settings);
    void UnregisterServices();
    void DestroySceneObjects();

    engine::EngineRuntime& _runtime;
    engine::FileWriter _writer;
    engine::KeyValueStore _store;
    std::unique_ptr<engine::Haptics> _haptics = engine::MakeDeviceHaptics();
    // Made once the themes library is loaded, which the theme indices are checked against.
    std::optional<game::SettingsProvider> _settings;
    std::optional<game::Vibrator> _vibrator;
    std::optional<game::SoundEffects> _sounds;
    engine::UrlOpener _urlOpener;
    game::AboutInfo _about = ProgramAbout(LicencesFolderFor(RunningProgram()));
    std::optional<engine::Analytics> _analytics;
    bool _debug = false;
    game::PlayTally _tally;
    std::unique_ptr<game::StaticDataProvider> _staticData;
    game::GameSceneContext* _sceneContext = nullptr;
    game::GameStartup* _startup = nullptr;
};

}  // namespace app
