/*
 * Maps each theme slot to its settings getter, its setter and the parts to re-apply, and answers
 * the slot lookups from that one mapping. BindingOf is the place to extend for a new slot. Storing
 * an index only writes the setting, so a caller that wants the look on the scene also has to
 * request the mode SetupModeOf returns.
 */
#include "game/themes/theme_slots.h"

#include <stdexcept>

#include "game/persistence/settings_provider.h"

namespace game {

namespace {

struct SlotBinding {
    int (*Get)();
    void (*Set)(int);
    SetupThemeMode Mode;
};

SlotBinding BindingOf(ThemeSlot slot) {
    switch (slot) {
        case ThemeSlot::Background:
            // Texts and the brake line take their colours from this slot too: without them the
            // old theme's text colour would stay until the next game.
            return {
                SettingsProvider::BackgroundTheme, SettingsProvider::SetBackgroundTheme,
                SetupThemeMode::Background | SetupThemeMode::Colors | SetupThemeMode::BrakeLine};
        case ThemeSlot::BasketShield:
            return {SettingsProvider::BasketShieldTheme, SettingsProvider::SetBasketShieldTheme,
                    SetupThemeMode::Baskets};
        case ThemeSlot::BasketRing:
            return {SettingsProvider::BasketRingTheme, SettingsProvider::SetBasketRingTheme,
                    SetupThemeMode::Baskets};
        case ThemeSlot::Ball:
            return {SettingsProvider::BallTheme, SettingsProvider::SetBallTheme,
                    SetupThemeMode::Balls};
        case ThemeSlot::Trajectory:
            return {SettingsProvider::TrajectoryTheme, SettingsProvider::SetTrajectoryTheme,
                    SetupThemeMode::Trajectory};
        case ThemeSlot::Accent:
            return {SettingsProvider::AccentTheme, SettingsProvider::SetAccentTheme,
                    SetupThemeMode::Colors};
    }
    // The listed slots all return above, so only a value cast from outside them gets here.
    throw std::invalid_argument("not a theme slot");
}

}  // namespace

int StoredThemeIndex(ThemeSlot slot) {
    return BindingOf(slot).Get();
}

void StoreThemeIndex(ThemeSlot slot, int themeIndex) {
    BindingOf(slot).Set(themeIndex);
}

SetupThemeMode SetupModeOf(ThemeSlot slot) {
    return BindingOf(slot).Mode;
}

Theme StoredTheme(const ThemesLibrary& library, ThemeSlot slot) {
    return library[StoredThemeIndex(slot)];
}

// Index and flag are both read from the settings during this call, so the result follows the
// latest stores; it is a copy and does not change when either is stored again.
ThemeAssets StoredAssets(const ThemesLibrary& library, ThemeSlot slot) {
    return StoredTheme(library, slot).GetAssetsByCurrentFlashlightState();
}

}  // namespace game
