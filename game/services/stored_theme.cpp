#include "game/services/stored_theme.h"

#include "game/services/settings_provider.h"

namespace game {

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
    return CurrentAssets(StoredTheme(library, slot));
}

ThemeAssets CurrentAssets(const Theme& theme) {
    return theme.GetAssetsByFlashlightFlag(SettingsProvider::IsFlashlightOn());
}

}  // namespace game
