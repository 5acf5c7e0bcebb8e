#pragma once
// What ties each theme slot to the settings store and to theme application: the key that keeps
// the slot's theme index and the part of the theme that re-applies it.

#include "game/frame/flow_records.h"
#include "game/themes/shop_info.h"
#include "game/themes/themes_library.h"

namespace game {

// The theme index stored for the slot (0 while nothing is stored).
int StoredThemeIndex(ThemeSlot slot);
void StoreThemeIndex(ThemeSlot slot, int themeIndex);

// The background slot re-applies the background with the colours and the brake line that take
// their colours from it; Baskets both basket slots, Balls the ball, Trajectory the trajectory
// and Colors the accent.
SetupThemeMode SetupModeOf(ThemeSlot slot);

// The theme at the slot's stored index; throws std::out_of_range when it names no theme.
Theme StoredTheme(const ThemesLibrary& library, ThemeSlot slot);
// That theme's asset set for the stored dark-mode flag, read now.
ThemeAssets StoredAssets(const ThemesLibrary& library, ThemeSlot slot);

}  // namespace game
