#pragma once
// The theme each slot uses, as the settings keep it, and a theme's assets for the dark mode
// the settings keep: read at every call, so a change shows at once.

#include "game/records/theme_slots.h"
#include "game/records/themes_library.h"

namespace game {

class SettingsProvider;

// The theme index stored for the slot (0 while nothing is stored).
int StoredThemeIndex(const SettingsProvider& settings, ThemeSlot slot);
void StoreThemeIndex(SettingsProvider& settings, ThemeSlot slot, int themeIndex);

// The theme at the slot's stored index; throws std::out_of_range when it names no theme.
Theme StoredTheme(const SettingsProvider& settings, const ThemesLibrary& library, ThemeSlot slot);
// That theme's asset set for the stored dark-mode flag, read now.
ThemeAssets StoredAssets(const SettingsProvider& settings, const ThemesLibrary& library,
                         ThemeSlot slot);
// The theme's asset set for the stored dark-mode flag.
ThemeAssets CurrentAssets(const SettingsProvider& settings, const Theme& theme);

}  // namespace game
