#pragma once
// The names and meanings of the persistent settings, each one integer entry of a key-value
// store. Every value is checked against its range when
// read: one outside it (a hand-edited or damaged file) reads as its default, with one log line.
// A value set outside its range is stored at the nearer end of it, so what is written reads
// back (a miss below the fewest miss throws stays at the fewest).

#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/key_value_store.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class SettingsProvider {
public:
    static constexpr const char* kIsFlashlightOn = "IsFlashlightOn";
    static constexpr const char* kIsVibrationsOn = "IsVibrationsOn";
    static constexpr const char* kHighScore = "HighScore";
    static constexpr const char* kBattlePassNumber = "BattlePassNumber";
    static constexpr const char* kMissThrows = "MissThrows";
    static constexpr const char* kIsSoundOn = "IsSoundOn";
    // Followed by a theme index: bit s is set once the shop has shown that theme's part of
    // slot s (in the order of the slot table) unlocked.
    static constexpr const char* kSeenShopPartsPrefix = "SeenShopParts";

    // The store must outlive the provider. Theme indices are checked against themesCount, the
    // themes library's size (without it, only against 0).
    explicit SettingsProvider(engine::KeyValueStore& store,
                              int themesCount = std::numeric_limits<int>::max());
    // Each provider logs a value out of range once; a copy would log it again.
    SettingsProvider(const SettingsProvider&) = delete;
    SettingsProvider& operator=(const SettingsProvider&) = delete;

    bool HasKey(const std::string& name) const;
    // In one write: seeds the entries whose absence would mean a wrong start (vibrations and
    // sound on, no reward yet, three miss throws) and puts every stored value outside its
    // range back to its default. Present keys in range are kept whatever they hold. When the
    // write fails the seeded values still hold for this run.
    void SeedDefaults();

    bool IsFlashlightOn() const;
    void SetIsFlashlightOn(bool value);
    bool IsVibrationsOn() const;
    void SetIsVibrationsOn(bool value);
    int HighScore() const;
    void SetHighScore(int value);
    int BattlePassNumber() const;
    void SetBattlePassNumber(int value);
    // The index of the theme in use in a theme slot, under the key the slot table names for it
    // (ThemeSlotRow::SettingsKey, as "BallTheme"); both throw std::logic_error for other keys.
    int ThemeIndex(const char* key) const;
    void SetThemeIndex(const char* key, int value);
    int MissThrows() const;
    void SetMissThrows(int value);
    bool IsSoundOn() const;
    void SetIsSoundOn(bool value);
    int SeenShopParts(int themeIndex) const;
    void SetSeenShopParts(int themeIndex, int value);

private:
    int Get(const char* key) const;
    void Set(const char* key, int value);
    void SetFlag(const char* key, bool value) { _store.SetInt(key, value ? 1 : 0); }

    engine::KeyValueStore& _store;
    int _themesCount;
    // The keys already logged as out of range.
    mutable std::set<std::string_view> _reported;
    mutable std::set<std::string> _reportedSeenMasks;
};

// The settings registered on the scene for its behaviours; throws std::logic_error when there
// are none.
SettingsProvider& SceneSettings(const engine::Scene& scene);

}  // namespace game
