/*
 * Turns a reward number into a stored theme choice and a follow-up request. The number is looked
 * up in the theme library, the match gives a slot and a theme index, and SetupCurrentThemeSystem
 * then reads that stored index.
 */
#include "game/themes/rework_change_asset_in_runtime_system.h"

#include "engine/ecs/world_extensions.h"
#include "game/records/theme_part_search.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"

namespace game {

void REWORKChangeAssetInRuntimeSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _changeFilter = &injector.GetFilter<ChangeAssetWithNumberSystem>();
    _staticDataProvider = &injector.Get<StaticDataProvider>();
    _settings = &injector.Get<SettingsProvider>();
}

void REWORKChangeAssetInRuntimeSystem::Run() {
    for (engine::Entity request : *_changeFilter) {
        const int number = request.Get<ChangeAssetWithNumberSystem>().Number;
        request.Destroy();
        const auto match = FindForEquip(_staticDataProvider->ThemesLibrary, number);
        // An unknown number changes nothing, and its request is already gone, so it is not tried
        // again.
        if (!match) {
            continue;
        }
        // Must come before the new request, since applying a slot reads the stored index.
        StoreThemeIndex(*_settings, match->Slot, match->ThemeIndex);
        engine::WorldExtensions::NewEntityWith(*_world,
                                               SetupCurrentThemeRequest{SetupModeOf(match->Slot)});
    }
}

}  // namespace game
