/*
 * Loads the game's static data from its two JSON files and adds the prefabs made in the scene.
 */
#include <memory>

#include "game/content/game_content.h"
#include "game/content/game_templates.h"
#include "game/content/theme_model_factory.h"
#include "game/themes/themes_library_loader.h"

namespace game {

std::unique_ptr<StaticDataProvider> LoadStaticData(engine::Scene& scene,
                                                   const std::filesystem::path& assetsDir) {
    auto staticData = std::make_unique<StaticDataProvider>();
    staticData->GameStaticData = LoadGameStaticData(assetsDir / "game_static_data.json");
    ThemeModelFactory factory;
    staticData->ThemesLibrary = LoadThemesLibrary(assetsDir / "themes.json", factory);
    // Runs after the load because a preview mixes colours of several parts, and uses the same
    // factory since that holds their records.
    factory.ColorPreviews(staticData->ThemesLibrary);
    staticData->PrefabsLibrary = MakeGameTemplates(scene);
    return staticData;
}

}  // namespace game
