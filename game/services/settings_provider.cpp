/*
 * Reads and writes the game's integer settings through one constant table that gives each key its
 * range and default. Typed getters go through Get, which replaces a bad value in its answer but
 * leaves the store alone; numeric setters for table keys go through Set, which clamps.
 * SeedDefaults is what repairs the store itself, and it should run before the first reads, because
 * an absent key reads as 0 whatever its default. Seen masks stand outside the table, as their keys
 * are built from a theme index, and have their own check on reading.
 */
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
#include "engine/scene/scene.h"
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
    // Must be set in every finished row, since SettingOf hands it to strcmp.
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

// Built at compile time: the fixed rows first, then one row per theme slot, so a slot added to the
// slot table gets its setting without an edit here.
constexpr auto kSettings = [] {
    std::array<Setting, kFixedSettings.size() + kThemeSlotCount> settings{};
    std::copy(kFixedSettings.begin(), kFixedSettings.end(), settings.begin());
    std::transform(kThemeSlots.begin(), kThemeSlots.end(), settings.begin() + kFixedSettings.size(),
                   [](const ThemeSlotRow& slot) {
                       // The kMaxInt here is never used as the limit, because MaxOf takes the
                       // theme count for rows marked Theme. Default 0 is the first theme, which is
                       // also what an absent key reads as.
                       return Setting{slot.SettingsKey, 0, kMaxInt, 0, false, true};
                   });
    return settings;
}();

// Keys are compared by their text, so equal names match even when the pointers differ. An unknown
// key is a programming error and throws; the returned row lives as long as the program.
const Setting& SettingOf(const char* key) {
    const auto found =
        std::find_if(kSettings.begin(), kSettings.end(),
                     [key](const Setting& setting) { return std::strcmp(setting.Key, key) == 0; });
    if (found == kSettings.end()) {
        throw std::logic_error(std::string("SettingsProvider: no setting ") + key);
    }
    return *found;
}

// Stops a valid but unrelated key, such as HighScore, from being used as a theme index. A key that
// is in no row already throws inside SettingOf.
void RequireThemeIndex(const char* key) {
    if (!SettingOf(key).Theme) {
        throw std::logic_error(std::string("SettingsProvider: ") + key + " is no theme index");
    }
}

// Five themes give a highest index of 4. An empty library gives 0 rather than -1, which keeps the
// upper limit from falling below Min, as std::clamp in Set requires.
int MaxOf(const Setting& setting, int themesCount) {
    return setting.Theme ? std::max(0, themesCount - 1) : setting.Max;
}

bool InRange(const Setting& setting, int value, int themesCount) {
    return value >= setting.Min && value <= MaxOf(setting, themesCount);
}

void ReportOutOfRange(std::set<std::string_view>& reported, const Setting& setting, int value,
                      int themesCount) {
    // insert reports true only for a key not yet in the set, which limits the log to one line per
    // key. The set can hold views because Key points to constant text that outlives it.
    if (reported.insert(setting.Key).second) {
        engine::Log::Warning(std::string("Setting ") + setting.Key + " is " +
                             std::to_string(value) + ", outside " + std::to_string(setting.Min) +
                             ".." + std::to_string(MaxOf(setting, themesCount)) +
                             "; using its default " + std::to_string(setting.Default));
    }
}

}  // namespace

SettingsProvider::SettingsProvider(engine::KeyValueStore& store, int themesCount)
    : _store(store), _themesCount(themesCount) {}

bool SettingsProvider::HasKey(const std::string& name) const {
    return _store.Has(name);
}

void SettingsProvider::SeedDefaults() {
    // Changes are gathered first and written together, so the store gets one write however many
    // entries need seeding or repair.
    engine::KeyValueStore::Values changes;
    for (const Setting& setting : kSettings) {
        if (!_store.Has(setting.Key)) {
            // Rows that are not seeded all have default 0, the same as an absent key reads, so
            // they can stay absent.
            if (setting.Seeded) {
                changes[setting.Key] = setting.Default;
            }
            continue;
        }
        const int value = _store.GetInt(setting.Key);
        if (!InRange(setting, value, _themesCount)) {
            ReportOutOfRange(_reported, setting, value, _themesCount);
            // Repair applies to seeded and unseeded rows alike: a stored MissThrows of 25, above
            // its limit of 10, becomes 3.
            changes[setting.Key] = setting.Default;
        }
    }
    // A store with nothing to seed or repair is not written at all.
    if (!changes.empty()) {
        _store.SetInts(changes);
    }
}

int SettingsProvider::Get(const char* key) const {
    const Setting& setting = SettingOf(key);
    // Absent means 0 here, not the default. That is right for unseeded rows, but before
    // SeedDefaults vibrations and sound would read as off and the miss throws as 0.
    if (!_store.Has(key)) {
        return 0;
    }
    const int value = _store.GetInt(key);
    if (InRange(setting, value, _themesCount)) {
        return value;
    }
    // The bad value stays in the store and each read gives the default, until a setter or
    // SeedDefaults overwrites it.
    ReportOutOfRange(_reported, setting, value, _themesCount);
    return setting.Default;
}

void SettingsProvider::Set(const char* key, int value) {
    const Setting& setting = SettingOf(key);
    // With the limit of 10, setting 12 miss throws stores 10. Theme indices are held to the theme
    // count in the same way: index 7 of five themes is stored as 4.
    _store.SetInt(key, std::clamp(value, setting.Min, MaxOf(setting, _themesCount)));
}

bool SettingsProvider::IsFlashlightOn() const {
    return Get(kIsFlashlightOn) != 0;
}
void SettingsProvider::SetIsFlashlightOn(bool value) {
    // Flags skip Set and its table lookup, as SetFlag can write only 0 or 1, both inside the
    // range.
    SetFlag(kIsFlashlightOn, value);
}
bool SettingsProvider::IsVibrationsOn() const {
    return Get(kIsVibrationsOn) != 0;
}
void SettingsProvider::SetIsVibrationsOn(bool value) {
    SetFlag(kIsVibrationsOn, value);
}

int SettingsProvider::HighScore() const {
    return Get(kHighScore);
}
void SettingsProvider::SetHighScore(int value) {
    Set(kHighScore, value);
}
int SettingsProvider::BattlePassNumber() const {
    return Get(kBattlePassNumber);
}
void SettingsProvider::SetBattlePassNumber(int value) {
    Set(kBattlePassNumber, value);
}
int SettingsProvider::ThemeIndex(const char* key) const {
    // Checked before the read, so a wrong key throws instead of returning some other setting's
    // value.
    RequireThemeIndex(key);
    return Get(key);
}
void SettingsProvider::SetThemeIndex(const char* key, int value) {
    RequireThemeIndex(key);
    Set(key, value);
}
int SettingsProvider::MissThrows() const {
    return Get(kMissThrows);
}
void SettingsProvider::SetMissThrows(int value) {
    Set(kMissThrows, value);
}
bool SettingsProvider::IsSoundOn() const {
    return Get(kIsSoundOn) != 0;
}
void SettingsProvider::SetIsSoundOn(bool value) {
    SetFlag(kIsSoundOn, value);
}
int SettingsProvider::SeenShopParts(int themeIndex) const {
    const std::string key = kSeenShopPartsPrefix + std::to_string(themeIndex);
    const int value = _store.GetInt(key);
    // The highest valid mask has one bit set for every slot; with three slots that would be binary
    // 111, or 7. A larger or negative value has bits that belong to no slot, so the whole mask is
    // dropped, not just those bits.
    if (value >= 0 && value <= kAllPartsSeen) {
        return value;
    }
    // This set owns its strings, unlike the one for table keys, because the key is built in this
    // call and a view of it would dangle.
    if (_reportedSeenMasks.insert(key).second) {
        engine::Log::Warning("Setting " + key + " is " + std::to_string(value) + ", outside 0.." +
                             std::to_string(kAllPartsSeen) + "; using its default 0");
    }
    return 0;
}

void SettingsProvider::SetSeenShopParts(int themeIndex, int value) {
    _store.SetInt(kSeenShopPartsPrefix + std::to_string(themeIndex), value);
}

SettingsProvider& SceneSettings(const engine::Scene& scene) {
    if (auto* settings = scene.GetService<SettingsProvider>()) {
        return *settings;
    }
    throw std::logic_error("The scene has no SettingsProvider");
}

}  // namespace game
