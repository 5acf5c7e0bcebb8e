/*
 * Gives named, typed access to settings held in one key-value store, reached through a static
 * pointer. Bind has to come before any setting is used, and the store must live until Unbind or
 * another Bind, because only its address is kept. SeedDefaults then fills in a few missing values.
 * The number settings are not cached here, so each read and write goes straight to the bound
 * store.
 */
#include "game/persistence/settings_provider.h"

#include <stdexcept>
#include <string>

namespace game {

engine::KeyValueStore* SettingsProvider::_store = nullptr;

void SettingsProvider::Bind(engine::KeyValueStore& store) {
    // Binding again just switches stores; nothing is copied, so values set earlier stay behind in
    // the former one.
    _store = &store;
}

void SettingsProvider::Unbind() {
    _store = nullptr;
}

engine::KeyValueStore& SettingsProvider::Store() {
    // A missing store is a mistake in the order of calls, not a failure at run time, hence a
    // logic_error rather than a silent default.
    if (_store == nullptr) {
        throw std::logic_error("SettingsProvider is used before a key-value store is bound");
    }
    return *_store;
}

bool SettingsProvider::HasKey(const std::string& name) {
    return Store().Has(name);
}

void SettingsProvider::SeedDefaults() {
    // Each default is written only when its key is absent, so a player's choice survives the next
    // start: vibrations stored as off stay off. Keys not listed here, such as the high score and
    // the themes, are left to what the store returns for a missing number.
    if (!HasKey(kIsVibrationsOn)) {
        SetIsVibrationsOn(true);
    }
    if (!HasKey(kBattlePassNumber)) {
        SetBattlePassNumber(-1);
    }
    if (!HasKey(kMissThrows)) {
        SetMissThrows(3);
    }
    if (!HasKey(kIsSoundOn)) {
        SetIsSoundOn(true);
    }
}

bool SettingsProvider::IsFlashlightOn() {
    return GetFlag(kIsFlashlightOn);
}
void SettingsProvider::SetIsFlashlightOn(bool value) {
    SetFlag(kIsFlashlightOn, value);
}
bool SettingsProvider::IsVibrationsOn() {
    return GetFlag(kIsVibrationsOn);
}
void SettingsProvider::SetIsVibrationsOn(bool value) {
    SetFlag(kIsVibrationsOn, value);
}

int SettingsProvider::HighScore() {
    return Store().GetInt(kHighScore);
}
// Stores the value as given, even one below the present high score; comparing the two is up to the
// caller.
void SettingsProvider::SetHighScore(int value) {
    Store().SetInt(kHighScore, value);
}
int SettingsProvider::BattlePassNumber() {
    return Store().GetInt(kBattlePassNumber);
}
void SettingsProvider::SetBattlePassNumber(int value) {
    Store().SetInt(kBattlePassNumber, value);
}
int SettingsProvider::BackgroundTheme() {
    return Store().GetInt(kBackgroundTheme);
}
// Like the other theme setters below, this does no range check, so the caller must pass a theme
// that exists.
void SettingsProvider::SetBackgroundTheme(int value) {
    Store().SetInt(kBackgroundTheme, value);
}
int SettingsProvider::BasketShieldTheme() {
    return Store().GetInt(kBasketShieldTheme);
}
void SettingsProvider::SetBasketShieldTheme(int value) {
    Store().SetInt(kBasketShieldTheme, value);
}
int SettingsProvider::BasketRingTheme() {
    return Store().GetInt(kBasketRingTheme);
}
void SettingsProvider::SetBasketRingTheme(int value) {
    Store().SetInt(kBasketRingTheme, value);
}
int SettingsProvider::BallTheme() {
    return Store().GetInt(kBallTheme);
}
void SettingsProvider::SetBallTheme(int value) {
    Store().SetInt(kBallTheme, value);
}
int SettingsProvider::TrajectoryTheme() {
    return Store().GetInt(kTrajectoryTheme);
}
void SettingsProvider::SetTrajectoryTheme(int value) {
    Store().SetInt(kTrajectoryTheme, value);
}
int SettingsProvider::AccentTheme() {
    return Store().GetInt(kAccentTheme);
}
void SettingsProvider::SetAccentTheme(int value) {
    Store().SetInt(kAccentTheme, value);
}
int SettingsProvider::MissThrows() {
    return Store().GetInt(kMissThrows);
}
void SettingsProvider::SetMissThrows(int value) {
    Store().SetInt(kMissThrows, value);
}
bool SettingsProvider::IsSoundOn() {
    return GetFlag(kIsSoundOn);
}
void SettingsProvider::SetIsSoundOn(bool value) {
    SetFlag(kIsSoundOn, value);
}
int SettingsProvider::SeenShopParts(int themeIndex) {
    // Every theme has a key of its own, the prefix followed by the index in decimal: index 12
    // gives the prefix and then "12". SetSeenShopParts must build the key the same way, or the
    // value would not be found again.
    return Store().GetInt(kSeenShopPartsPrefix + std::to_string(themeIndex));
}
void SettingsProvider::SetSeenShopParts(int themeIndex, int value) {
    Store().SetInt(kSeenShopPartsPrefix + std::to_string(themeIndex), value);
}

}  // namespace game
