/*
 * Each lookup goes through the slot's row in the slot table: the row's member pointer picks the
 * shop entry, and its settings key the stored index, which picks the theme and, by the flashlight
 * flag, its assets.
 */
#include "game/themes/theme_slots.h"

#include "game/persistence/settings_provider.h"

namespace game {

const AssetInfo& ShopInfo::Get(ThemeSlot slot) const {
    return this->*RowOf(slot).Entry;
}

int StoredThemeIndex(ThemeSlot slot) {
    return SettingsProvider::ThemeIndex(RowOf(slot).SettingsKey);
}

void StoreThemeIndex(ThemeSlot slot, int themeIndex) {
    SettingsProvider::SetThemeIndex(RowOf(slot).SettingsKey, themeIndex);
}

Theme StoredTheme(const ThemesLibrary& library, ThemeSlot slot) {
    return library[StoredThemeIndex(slot)];
}

ThemeAssets StoredAssets(const ThemesLibrary& library, ThemeSlot slot) {
    return StoredTheme(library, slot).GetAssetsByCurrentFlashlightState();
}

}  // namespace game
