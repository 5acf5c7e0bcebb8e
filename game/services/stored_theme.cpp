/*
 * Leads from a theme slot to its assets: the slot table names the settings key, the settings give
 * the index, the library gives the theme, and the stored flashlight flag picks the asset set.
 */
#include "game/services/stored_theme.h"

#include "game/services/settings_provider.h"

namespace game {

int StoredThemeIndex(const SettingsProvider& settings, ThemeSlot slot) {
    return settings.ThemeIndex(RowOf(slot).SettingsKey);
}

void StoreThemeIndex(SettingsProvider& settings, ThemeSlot slot, int themeIndex) {
    // An index beyond the provider's theme count is clamped, not refused.
    settings.SetThemeIndex(RowOf(slot).SettingsKey, themeIndex);
}

Theme StoredTheme(const SettingsProvider& settings, const ThemesLibrary& library, ThemeSlot slot) {
    // The index was checked against the theme count given to the provider, not against this
    // library, so the two sizes have to agree.
    return library[StoredThemeIndex(settings, slot)];
}

ThemeAssets StoredAssets(const SettingsProvider& settings, const ThemesLibrary& library,
                         ThemeSlot slot) {
    return CurrentAssets(settings, StoredTheme(settings, library, slot));
}

ThemeAssets CurrentAssets(const SettingsProvider& settings, const Theme& theme) {
    return theme.GetAssetsByFlashlightFlag(settings.IsFlashlightOn());
}

}  // namespace game
