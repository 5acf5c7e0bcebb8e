#pragma once
// The names and meanings of the persistent settings, each one integer entry of the key-value
// store that the application binds at start. Every value is checked against its range when
// read: one outside it (a hand-edited or damaged file) reads as its default, with one log line.
// A value set outside its range is stored at the nearer end of it, so what is written reads
// back (a miss below the fewest miss throws stays at the fewest).

#include <limits>
#include <string>

#include "engine/platform/key_value_store.h"

namespace game {

class SettingsProvider {
public:
    SettingsProvider() = delete;

    static constexpr const char* kIsFlashlightOn = "IsFlashlightOn";
    static constexpr const char* kIsVibrationsOn = "IsVibrationsOn";
    static constexpr const char* kHighScore = "HighScore";
    static constexpr const char* kBattlePassNumber = "BattlePassNumber";
    static constexpr const char* kMissThrows = "MissThrows";
    static constexpr const char* kIsSoundOn = "IsSoundOn";
    // Followed by a theme index: bit s is set once the shop has shown that theme's part of
    // slot s (in the order of the slot table) unlocked.
    static constexpr const char* kSeenShopPartsPrefix = "SeenShopParts";

    // The store must outlive the binding; Unbind before it goes. Theme indices are checked
    // against themesCount, the themes library's size (without it, only against 0).
    static void Bind(engine::KeyValueStore& store,
                     int themesCount = std::numeric_limits<int>::max());
    static void Unbind();

    // Every accessor below throws std::logic_error while no store is bound.
    static bool HasKey(const std::string& name);
    // In one write: seeds the entries whose absence would mean a wrong start (vibrations and
    // sound on, no reward yet, three miss throws) and puts every stored value outside its
    // range back to its default. Present keys in range are kept whatever they hold. When the
    // write fails the seeded values still hold for this run.
    static void SeedDefaults();

    static bool IsFlashlightOn();
    static void SetIsFlashlightOn(bool value);
    static bool IsVibrationsOn();
    static void SetIsVibrationsOn(bool value);
    static int HighScore();
    static void SetHighScore(int value);
    static int BattlePassNumber();
    static void SetBattlePassNumber(int value);
    // The index of the theme in use in a theme slot, under the key the slot table names for it
    // (ThemeSlotRow::SettingsKey, as "BallTheme"); both throw std::logic_error for other keys.
    static int ThemeIndex(const char* key);
    static void SetThemeIndex(const char* key, int value);
    static int MissThrows();
    static void SetMissThrows(int value);
    static bool IsSoundOn();
    static void SetIsSoundOn(bool value);
    static int SeenShopParts(int themeIndex);
    static void SetSeenShopParts(int themeIndex, int value);

private:
    static engine::KeyValueStore& Store();
    static int Get(const char* key);
    static void Set(const char* key, int value);
    static void SetFlag(const char* key, bool value) { Store().SetInt(key, value ? 1 : 0); }

    static engine::KeyValueStore* _store;
};

}  // namespace game
