#pragma once
// The authored content: the static data (tuning, templates, themes) read from assets/, and the
// scene built from it. The entry behaviour and the app receive what they need from here.

#include <filesystem>
#include <memory>

#include "engine/scene/scene.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

struct GameContent {
    // Owned here for the whole run; templates and themes live inside it.
    std::unique_ptr<StaticDataProvider> StaticData;
    // A behaviour of the built scene; the scene owns it.
    GameSceneContext* SceneContext = nullptr;
};

// Reads assets/game_static_data.json and assets/themes.json (every missing or wrong field stops
// with engine::DataFileError naming the file and field) and builds the templates.
std::unique_ptr<StaticDataProvider> LoadStaticData(engine::Scene& scene,
                                                   const std::filesystem::path& assetsDir);

// Builds camera, light, field objects and the canvas with every screen into the scene and
// returns the scene context that references them.
GameSceneContext& BuildGameScene(engine::Scene& scene, const StaticDataProvider& staticData);

}  // namespace game
