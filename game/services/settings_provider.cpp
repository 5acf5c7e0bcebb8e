#include "game/services/settings_provider.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/records/theme_slots.h"

namespace game {

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
// Step n of the reward track stands for the number 2^(n + 1); the last is the highest unlock.
constexpr int kLastTrackStep = std::bit_width(static_cast<unsigned>(kHighestUnlockNumber)) - 2;
// At most 10 miss throws; each resumed game that ends on a miss at none left goes one lower,
// and no real history goes this far.
constexpr int kFewestMissThrows = -1000;

// A theme's seen mask: one bit per theme slot.
constexpr int kAllPartsSeen = (1 << kThemeSlotCount) - 1;

// One setting: the values a working game can hold, and what it reads when absent after
// seeding or when its stored value is outside them.
struct Setting {
    const char* Key = nullptr;
    int Min = 0;
    int Max = 0;
    int Default = 0;
    bool Seeded = false;  // written at start when absent
    bool Theme = false;   // Max follows the themes library
};

// Every setting but the theme slots' indices, which follow from the slot table.
constexpr std::array<Setting, 6> kFixedSettings{{
    {SettingsProvider::kIsFlashlightOn, 0, 1, 0, false, false},
    {SettingsProvider::kIsVibrationsOn, 0, 1, 1, true, false},
    {SettingsProvider::kHighScore, 0, kMaxInt, 0, false, false},
    {SettingsProvider::kBattlePassNumber, -1, kLastTrackStep, -1, true, false},
    {SettingsProvider::kMissThrows, kFewestMissThrows, 10, 3, true, false},
    {SettingsProvider::kIsSoundOn, 0, 1, 1, true, false},
}};

constexpr auto kSettings = [] {
    std::array<Setting, kFixedSettings.size() + kThemeSlotCount> settings{};
    std::copy(kFixedSettings.begin(), kFixedSettings.end(), settings.begin());
    std::transform(kThemeSlots.begin(), kThemeSlots.end(), settings.begin() + kFixedSettings.size(),
                   [](const ThemeSlotRow& slot) {
                       return Setting{slot.SettingsKey, 0, kMaxInt, 0, false, true};
                   });
    return settings;
}();

// What the current binding knows beyond the store.
struct Binding {
    int ThemesCount = kMaxInt;
    std::set<std::string_view> Reported;
    std::set<std::string> ReportedSeenMasks;
};

Binding& CurrentBinding() {
    static Binding binding;
    return binding;
}

const Setting& SettingOf(const char* key) {
    const auto found =
        std::find_if(kSettings.begin(), kSettings.end(),
                     [key](const Setting& setting) { return std::strcmp(setting.Key, key) == 0; });
    if (found == kSettings.end()) {
        throw std::logic_error(std::string("SettingsProvider: no setting ") + key);
    }
    return *found;
}

void RequireThemeIndex(const char* key) {
    if (!SettingOf(key).Theme) {
        throw std::logic_error(std::string("SettingsProvider: ") + key + " is no theme index");
    }
}

int MaxOf(const Setting& setting) {
    return setting.Theme ? std::max(0, CurrentBinding().ThemesCount - 1) : setting.Max;
}

bool InRange(const Setting& setting, int value) {
    return value >= setting.Min && value <= MaxOf(setting);
}

void ReportOutOfRange(const Setting& setting, int value) {
    if (CurrentBinding().Reported.insert(setting.Key).second) {
        engine::Log::Warning(std::string("Setting ") + setting.Key + " is " +
                             std::to_string(value) + ", outside " + std::to_string(setting.Min) +
                             ".." + std::to_string(MaxOf(setting)) + "; using its default " +
                             std::to_string(setting.Default));
    }
}

}  // namespace

engine::KeyValueStore* SettingsProvider::_store = nullptr;

void SettingsProvider::Bind(engine::KeyValueStore& store, int themesCount) {
    _store = &store;
    CurrentBinding() = Binding{themesCount, {}, {}};
}

void SettingsProvider::Unbind() {
    _store = nullptr;
}

engine::KeyValueStore& SettingsProvider::Store() {
    if (_store == nullptr) {
        throw std::logic_error("SettingsProvider is used before a key-value store is bound");
    }
    return *_store;
}

bool SettingsProvider::HasKey(const std::string& name) {
    return Store().Has(name);
}

void SettingsProvider::SeedDefaults() {
    engine::KeyValueStore::Values changes;
    for (const Setting& setting : kSettings) {
        if (!Store().Has(setting.Key)) {
            if (setting.Seeded) {
                changes[setting.Key] = setting.Default;
            }
            continue;
        }
        const int value = Store().GetInt(setting.Key);
        if (!InRange(setting, value)) {
            ReportOutOfRange(setting, value);
            changes[setting.Key] = setting.Default;
        }
    }
    if (!changes.empty()) {
        Store().SetInts(changes);
    }
}

int SettingsProvider::Get(const char* key) {
    const Setting& setting = SettingOf(key);
    if (!Store().Has(key)) {
        return 0;
    }
    const int value = Store().GetInt(key);
    if (InRange(setting, value)) {
        return value;
    }
    ReportOutOfRange(setting, value);
    return setting.Default;
}

void SettingsProvider::Set(const char* key, int value) {
    const Setting& setting = SettingOf(key);
    Store().SetInt(key, std::clamp(value, setting.Min, MaxOf(setting)));
}

bool SettingsProvider::IsFlashlightOn() {
    return Get(kIsFlashlightOn) != 0;
}
void SettingsProvider::SetIsFlashlightOn(bool value) {
    SetFlag(kIsFlashlightOn, value);
}
bool SettingsProvider::IsVibrationsOn() {
    return Get(kIsVibrationsOn) != 0;
}
void SettingsProvider::SetIsVibrationsOn(bool value) {
    SetFlag(kIsVibrationsOn, value);
}

int SettingsProvider::HighScore() {
    return Get(kHighScore);
}
void SettingsProvider::SetHighScore(int value) {
    Set(kHighScore, value);
}
int SettingsProvider::BattlePassNumber() {
    return Get(kBattlePassNumber);
}
void SettingsProvider::SetBattlePassNumber(int value) {
    Set(kBattlePassNumber, value);
}
int SettingsProvider::ThemeIndex(const char* key) {
    RequireThemeIndex(key);
    return Get(key);
}
void SettingsProvider::SetThemeIndex(const char* key, int value) {
    RequireThemeIndex(key);
    Set(key, value);
}
int SettingsProvider::MissThrows() {
    return Get(kMissThrows);
}
void SettingsProvider::SetMissThrows(int value) {
    Set(kMissThrows, value);
}
bool SettingsProvider::IsSoundOn() {
    return Get(kIsSoundOn) != 0;
}
void SettingsProvider::SetIsSoundOn(bool value) {
    SetFlag(kIsSoundOn, value);
}
int SettingsProvider::SeenShopParts(int themeIndex) {
    const std::string key = kSeenShopPartsPrefix + std::to_string(themeIndex);
    const int value = Store().GetInt(key);
    if (value >= 0 && value <= kAllPartsSeen) {
        return value;
    }
    if (CurrentBinding().ReportedSeenMasks.insert(key).second) {
        engine::Log::Warning("Setting " + key + " is " + std::to_string(value) + ", outside 0.." +
                             std::to_string(kAllPartsSeen) + "; using its default 0");
    }
    return 0;
}
void SettingsProvider::SetSeenShopParts(int themeIndex, int value) {
    Store().SetInt(kSeenShopPartsPrefix + std::to_string(themeIndex), value);
}

}  // namespace game
