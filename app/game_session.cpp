#include "app/game_session.h"

#include "engine/platform/data_folder.h"
#include "game/content/game_content.h"
#include "game/persistence/settings_provider.h"
#include "game/ui/vibrator.h"

namespace app {

namespace {

std::filesystem::path Ensured(const std::filesystem::path& folder) {
    return engine::DataFolder(folder).Ensure();
}

}  // namespace

GameSession::GameSession(engine::EngineRuntime& runtime, const std::filesystem::path& dataFolder,
                         const std::filesystem::path& assetsFolder)
    : _runtime(runtime),
      _store(Ensured(dataFolder) / kSettingsFileName),
      _analytics(dataFolder / engine::Analytics::kFileName) {
    try {
        engine::Scene& scene = _runtime.GetScene();
        _staticData = game::LoadStaticData(scene, assetsFolder);
        // Theme indices are checked against the library, so the settings wait for it.
        game::SettingsProvider::Bind(_store, _staticData->ThemesLibrary.Count());
        game::Vibrator::Bind(_haptics);
        _sceneContext = &game::BuildGameScene(scene, *_staticData);
        _startup = &scene.CreateObject("GameStartup")
                        .AddComponent<game::GameStartup>(
                            *_staticData, *_sceneContext,
                            game::GameServices{dataFolder, &_analytics, nullptr});
    } catch (...) {
        DestroySceneObjects();
        Unbind();
        throw;
    }
}

GameSession::~GameSession() {
    DestroySceneObjects();
    Unbind();
}

void GameSession::DestroySceneObjects() {
    engine::Scene& scene = _runtime.GetScene();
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

void GameSession::Unbind() {
    game::Vibrator::Unbind();
    game::SettingsProvider::Unbind();
}

std::filesystem::path GameSession::DefaultAssetsFolder() {
#ifdef PROJECT_ASSETS_DIR
    const std::filesystem::path built(PROJECT_ASSETS_DIR);
    if (std::filesystem::is_directory(built)) {
        return built;
    }
#endif
    return std::filesystem::current_path() / "assets";
}

}  // namespace app
