/*
 * Builds a playable game on a runtime's scene and takes it down again. Construction opens the
 * settings store, registers services, loads the static data, makes the services that depend on it,
 * builds the scene and adds the startup component, which gets pointers to the session's own
 * members. Teardown destroys the scene objects before it clears the services. With held storage
 * the same path runs from memory, without a settings file or analytics.
 */
#include "app/game_session.h"

#include "engine/platform/data_folder.h"
#include "game/content/debug_overlay.h"
#include "game/content/game_content.h"

namespace app {

namespace {

engine::KeyValueStore StoreOf(const std::filesystem::path& folder,
                              const GameSession::HeldStorage* held, engine::FileWriter& writer) {
    // Returns before Ensure() is reached, and gives the store neither a path nor the writer, so
    // held settings stay in memory.
    if (held != nullptr) {
        return engine::KeyValueStore(held->Settings);
    }
    return engine::KeyValueStore(
        engine::DataFolder(folder).Ensure() / GameSession::kSettingsFileName, &writer);
}

// Covers only what the settings decide; the constructor adds the pointers to the session's
// members.
game::GameServices ServicesOf(const std::filesystem::path& dataFolder,
                              const GameSession::Settings& settings) {
    game::GameServices services;
    services.DataFolder = dataFolder;
    services.Saves = settings.Saves;
    services.Games = settings.Games;
    if (settings.Held != nullptr) {
        // Set apart from the saved game, which may be empty: an empty one alone would not tell a
        // held session from one that uses the folder.
        services.InMemory = true;
        services.HeldSavedGame = settings.Held->SavedGame;
    }
    return services;
}

}  // namespace

// _store may take the address of _writer because the class declares the writer first; the writer
// is then also destroyed after the store.
GameSession::GameSession(engine::EngineRuntime& runtime, const std::filesystem::path& dataFolder,
                         const std::filesystem::path& assetsFolder, const Settings& settings)
    : _runtime(runtime),
      _store(StoreOf(dataFolder, settings.Held, _writer)),
      _debug(settings.Debug) {
    if (settings.Held == nullptr) {
        _analytics.emplace(dataFolder / engine::Analytics::kFileName);
    }
    RegisterServices(settings);
    try {
        engine::Scene& scene = _runtime.GetScene();
        _staticData = game::LoadStaticData(scene, assetsFolder);
        // Reads the theme count from _staticData, so it cannot move above the load.
        MakeGameServices(settings);
        _sceneContext = &game::BuildGameScene(scene, *_staticData);
        game::GameServices services = ServicesOf(dataFolder, settings);
        services.Analytics = _analytics ? &*_analytics : nullptr;
        services.Tally = &_tally;
        services.Writer = &_writer;
        services.Settings = &*_settings;
        services.Sounds = &*_sounds;
        services.Vibration = &*_vibrator;
        _startup = &scene.CreateObject("GameStartup")
                        .AddComponent<game::GameStartup>(*_staticData, *_sceneContext,
                                                         std::move(services));
        if (settings.Debug) {
            game::BuildDebugOverlay(scene, *_sceneContext, *_staticData, *_startup);
        }
    } catch (...) {
        // A constructor that throws never reaches the destructor, so the same teardown is done
        // here before the error goes on.
        DestroySceneObjects();
        UnregisterServices();
        throw;
    }
}

GameSession::~GameSession() {
    DestroySceneObjects();
    UnregisterServices();
}

void GameSession::DestroySceneObjects() {
    engine::Scene& scene = _runtime.GetScene();
    // Null when construction failed before the startup component was made.
    if (_startup != nullptr) {
        scene.DestroyImmediate(_startup->Object());
        _startup = nullptr;
    }
    // One root at a time: an OnDestroy may take other roots with it.
    for (auto roots = scene.RootObjects(); !roots.empty(); roots = scene.RootObjects()) {
        scene.DestroyImmediate(*roots.front());
    }
    _sceneContext = nullptr;
}

void GameSession::RegisterServices(const Settings& settings) {
    engine::Scene& scene = _runtime.GetScene();
    scene.SetService<game::SceneReloader>(settings.Reloader);
    scene.SetService<game::BestGameReplay>(settings.Replay);
    scene.SetService<game::AboutInfo>(&_about);
    scene.SetService<engine::UrlOpener>(&_urlOpener);
    scene.SetService<engine::Haptics>(_haptics.get());
}

void GameSession::MakeGameServices(const Settings& settings) {
    _settings.emplace(_store, _staticData->ThemesLibrary.Count());
    _vibrator.emplace(*_haptics, *_settings);
    _sounds.emplace(settings.Audio, settings.Bank, *_settings);
    engine::Scene& scene = _runtime.GetScene();
    scene.SetService<game::SettingsProvider>(&*_settings);
    scene.SetService<game::SoundEffects>(&*_sounds);
}

void GameSession::UnregisterServices() {
    // The scene belongs to the runtime, which the session only refers to, so pointers left on it
    // would dangle once the members are gone.
    engine::Scene& scene = _runtime.GetScene();
    scene.SetService<game::SoundEffects>(nullptr);
    scene.SetService<game::SettingsProvider>(nullptr);
    scene.SetService<engine::Haptics>(nullptr);
    scene.SetService<engine::UrlOpener>(nullptr);
    scene.SetService<game::BestGameReplay>(nullptr);
    scene.SetService<game::SceneReloader>(nullptr);
    scene.SetService<game::AboutInfo>(nullptr);
}

std::filesystem::path GameSession::DefaultAssetsFolder() {
    return AssetsFolderFor(RunningProgram());
}

std::filesystem::path GameSession::AssetsFolderFor(const std::filesystem::path& executable) {
    // The app:: qualifier picks the free function; the bare name would find this member and call
    // itself without end.
    return app::AssetsFolderFor(executable);
}

}  // namespace app
