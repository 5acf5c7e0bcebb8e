#include "game/services/settings_provider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// The keys of the theme slots' indices, as the stores of earlier versions hold them.
constexpr const char* kThemeKeys[] = {"BackgroundTheme", "BasketShieldTheme", "BasketRingTheme",
                                      "BallTheme",       "TrajectoryTheme",   "AccentTheme"};

// The theme index under kThemeKeys[K], as the tables of accessors below take it.
template <int K>
int ThemeIndex(const SettingsProvider& settings) {
    return settings.ThemeIndex(kThemeKeys[K]);
}
template <int K>
void SetThemeIndex(SettingsProvider& settings, int value) {
    settings.SetThemeIndex(kThemeKeys[K], value);
}

using Getter = std::function<int(const SettingsProvider&)>;
using Setter = std::function<void(SettingsProvider&, int)>;

class SettingsProviderTest : public ::testing::Test {
protected:
    SettingsProviderTest() { Reopen(); }

    // A new store on the same file, as at the next start of the application.
    void Reopen() {
        _settings.reset();
        _store = std::make_unique<engine::KeyValueStore>(_folder / "settings.json");
        _settings = std::make_unique<SettingsProvider>(*_store, kThemesCount);
    }

    SettingsProvider& Settings() { return *_settings; }

    // The stream is a temporary that is flushed and closed at the end of its statement, so the
    // text is complete before Reopen builds a store on it. Opening it truncates the file, so only
    // the given keys are left in it.
    void WriteSettings(const nlohmann::json& values) {
        std::ofstream(_folder / "settings.json") << values.dump();
        Reopen();
    }

    // Theme numbers run from 0 to 9 here: the tests below expect 9 to be kept and 10 to read as
    // the default.
    static constexpr int kThemesCount = 10;

    engine::TemporaryFolder _folder;
    std::unique_ptr<engine::KeyValueStore> _store;
    std::unique_ptr<SettingsProvider> _settings;
};

TEST_F(SettingsProviderTest, FreshInstallationStartsWithTheSeededDefaults) {
    Settings().SeedDefaults();
    Reopen();
    EXPECT_TRUE(Settings().IsVibrationsOn());
    EXPECT_TRUE(Settings().IsSoundOn());
    EXPECT_EQ(Settings().BattlePassNumber(), -1);
    EXPECT_EQ(Settings().MissThrows(), 3);
    EXPECT_FALSE(Settings().IsFlashlightOn());
    EXPECT_EQ(Settings().HighScore(), 0);
    for (const char* key : kThemeKeys) {
        EXPECT_EQ(Settings().ThemeIndex(key), 0) << key;
    }
    EXPECT_FALSE(Settings().HasKey(SettingsProvider::kHighScore));
}

TEST_F(SettingsProviderTest, SeedingKeepsStoredZerosAndFalse) {
    Settings().SetMissThrows(0);
    Settings().SetIsVibrationsOn(false);
    Settings().SetIsSoundOn(false);
    Settings().SetBattlePassNumber(0);
    Reopen();
    Settings().SeedDefaults();
    EXPECT_EQ(Settings().MissThrows(), 0);
    EXPECT_FALSE(Settings().IsVibrationsOn());
    EXPECT_FALSE(Settings().IsSoundOn());
    EXPECT_EQ(Settings().BattlePassNumber(), 0);
}

TEST_F(SettingsProviderTest, FlagsAreStoredAsOneAndZeroAndReadNonZeroAsTrue) {
    Settings().SetIsFlashlightOn(true);
    EXPECT_EQ(_store->GetInt("IsFlashlightOn"), 1);
    Settings().SetIsFlashlightOn(false);
    EXPECT_EQ(_store->GetInt("IsFlashlightOn"), 0);
    for (const int stored : {1, 7, -1}) {
        _store->SetInt("IsVibrationsOn", stored);
        EXPECT_TRUE(Settings().IsVibrationsOn()) << stored;
    }
}

// Each setting lives under the key of its own name and survives a restart; the values are
// distinct and inside every range.
TEST_F(SettingsProviderTest, EachSettingUsesTheKeyOfItsName) {
    struct Case {
        const char* key;
        Setter set;
        Getter get;
    };
    const Case cases[] = {
        {"HighScore", &SettingsProvider::SetHighScore, &SettingsProvider::HighScore},
        {"BattlePassNumber", &SettingsProvider::SetBattlePassNumber,
         &SettingsProvider::BattlePassNumber},
        {"BackgroundTheme", SetThemeIndex<0>, ThemeIndex<0>},
        {"BasketShieldTheme", SetThemeIndex<1>, ThemeIndex<1>},
        {"BasketRingTheme", SetThemeIndex<2>, ThemeIndex<2>},
        {"BallTheme", SetThemeIndex<3>, ThemeIndex<3>},
        {"TrajectoryTheme", SetThemeIndex<4>, ThemeIndex<4>},
        {"AccentTheme", SetThemeIndex<5>, ThemeIndex<5>},
        {"MissThrows", &SettingsProvider::SetMissThrows, &SettingsProvider::MissThrows},
    };
    int value = 0;
    for (const Case& c : cases) {
        c.set(Settings(), ++value);
    }
    Reopen();
    value = 0;
    for (const Case& c : cases) {
        ++value;
        EXPECT_EQ(_store->GetInt(c.key), value) << c.key;
        EXPECT_EQ(c.get(Settings()), value) << c.key;
        EXPECT_TRUE(Settings().HasKey(c.key)) << c.key;
    }
    EXPECT_EQ(_store->GetInt("IsFlashlightOn"), 0);
}

TEST(SceneSettingsTest, ASceneWithoutSettingsIsALogicError) {
    engine::TemporaryFolder folder;
    engine::KeyValueStore store(folder / "settings.json");
    SettingsProvider settings(store);
    engine::Scene scene;
    EXPECT_THROW(SceneSettings(scene), std::logic_error);
    scene.SetService<SettingsProvider>(&settings);
    EXPECT_EQ(&SceneSettings(scene), &settings);
}

struct OutOfRange {
    const char* Key;
    int Stored;
    Getter Read;
    int Default;
};

int LineCount(const engine::LogCapture& log) {
    return log.LineCount();
}

// A hand-edited or damaged file: each value outside its range reads as its default, with one
// log line however often it is read, and the next start's seeding puts the default in the file.
TEST_F(SettingsProviderTest, ValuesOutsideTheirRangeReadAsTheirDefault) {
    const OutOfRange cases[] = {
        {"BackgroundTheme", -1, ThemeIndex<0>, 0},
        {"BasketShieldTheme", 10, ThemeIndex<1>, 0},
        {"BasketRingTheme", 99, ThemeIndex<2>, 0},
        {"BallTheme", 1000, ThemeIndex<3>, 0},
        {"TrajectoryTheme", -2147483648, ThemeIndex<4>, 0},
        {"AccentTheme", 2147483647, ThemeIndex<5>, 0},
        {"IsFlashlightOn", 7,
         [](const SettingsProvider& settings) { return int{settings.IsFlashlightOn()}; }, 0},
        {"IsVibrationsOn", -1,
         [](const SettingsProvider& settings) { return int{settings.IsVibrationsOn()}; }, 1},
        {"HighScore", -5, &SettingsProvider::HighScore, 0},
        {"BattlePassNumber", -2, &SettingsProvider::BattlePassNumber, -1},
        {"BattlePassNumber", 12, &SettingsProvider::BattlePassNumber, -1},
        {"MissThrows", 11, &SettingsProvider::MissThrows, 3},
        {"MissThrows", -2147483648, &SettingsProvider::MissThrows, 3},
    };
    for (const OutOfRange& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " = " + std::to_string(c.Stored));
        WriteSettings({{c.Key, c.Stored}});
        engine::LogCapture log;
        EXPECT_EQ(c.Read(Settings()), c.Default);
        EXPECT_EQ(c.Read(Settings()), c.Default);
        EXPECT_EQ(LineCount(log), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.Key)) << log.Text();
        Settings().SeedDefaults();
        EXPECT_EQ(LineCount(log), 1) << log.Text();
        Reopen();
        EXPECT_EQ(_store->GetInt(c.Key), c.Default);
    }
}

// What a setter is given, the next start reads back without a word: a value across or beyond
// its setting's range is stored at the nearer end of it (a miss at the fewest miss throws stays
// there), never as a value the reader refuses.
TEST_F(SettingsProviderTest, EverySetValueReadsBackAtTheNextStart) {
    struct Range {
        const char* Key;
        Setter Set;
        Getter Get;
        int Min;
        int Max;
    };
    const Range ranges[] = {
        {"HighScore", &SettingsProvider::SetHighScore, &SettingsProvider::HighScore, 0, 2147483647},
        {"BattlePassNumber", &SettingsProvider::SetBattlePassNumber,
         &SettingsProvider::BattlePassNumber, -1, 11},
        {"BackgroundTheme", SetThemeIndex<0>, ThemeIndex<0>, 0, kThemesCount - 1},
        {"BasketShieldTheme", SetThemeIndex<1>, ThemeIndex<1>, 0, kThemesCount - 1},
        {"BasketRingTheme", SetThemeIndex<2>, ThemeIndex<2>, 0, kThemesCount - 1},
        {"BallTheme", SetThemeIndex<3>, ThemeIndex<3>, 0, kThemesCount - 1},
        {"TrajectoryTheme", SetThemeIndex<4>, ThemeIndex<4>, 0, kThemesCount - 1},
        {"AccentTheme", SetThemeIndex<5>, ThemeIndex<5>, 0, kThemesCount - 1},
        {"MissThrows", &SettingsProvider::SetMissThrows, &SettingsProvider::MissThrows, -1000, 10},
    };
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    for (const Range& range : ranges) {
        const int values[] = {kLowest,   range.Min == kLowest ? kLowest : range.Min - 1,
                              range.Min, range.Min + (range.Max - range.Min) / 2,
                              range.Max, range.Max == kHighest ? kHighest : range.Max + 1,
                              kHighest};
        for (const int value : values) {
            SCOPED_TRACE(std::string(range.Key) + " set to " + std::to_string(value));
            range.Set(Settings(), value);
            engine::LogCapture log;
            Reopen();
            EXPECT_EQ(range.Get(Settings()), std::clamp(value, range.Min, range.Max));
            EXPECT_EQ(log.Text(), "");
        }
    }
}

// A theme's seen mask has a bit for each of the six slots; anything else reads as none seen.
TEST_F(SettingsProviderTest, ASeenMaskBeyondTheSlotsReadsAsNoneSeen) {
    WriteSettings({{"SeenShopParts2", -1000000}, {"SeenShopParts3", 64}, {"SeenShopParts4", 63}});
    engine::LogCapture log;
    EXPECT_EQ(Settings().SeenShopParts(2), 0);
    EXPECT_EQ(Settings().SeenShopParts(2), 0);
    EXPECT_EQ(Settings().SeenShopParts(3), 0);
    EXPECT_EQ(Settings().SeenShopParts(4), 63);
    EXPECT_EQ(LineCount(log), 2) << log.Text();
    EXPECT_TRUE(log.Contains("SeenShopParts2 is -1000000")) << log.Text();
}

TEST_F(SettingsProviderTest, ValuesAtTheEndsOfTheirRangeAreKept) {
    const nlohmann::json stored{{"BackgroundTheme", 9},    {"AccentTheme", 0},
                                {"IsFlashlightOn", 1},     {"IsVibrationsOn", 0},
                                {"HighScore", 2147483647}, {"BattlePassNumber", 11},
                                {"MissThrows", -1},        {"IsSoundOn", 0}};
    WriteSettings(stored);
    engine::LogCapture log;
    Settings().SeedDefaults();
    EXPECT_EQ(ThemeIndex<0>(Settings()), 9);
    EXPECT_FALSE(Settings().IsSoundOn());
    EXPECT_TRUE(Settings().IsFlashlightOn());
    EXPECT_FALSE(Settings().IsVibrationsOn());
    EXPECT_EQ(Settings().HighScore(), 2147483647);
    EXPECT_EQ(Settings().BattlePassNumber(), 11);
    EXPECT_EQ(Settings().MissThrows(), -1);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(nlohmann::json::parse(engine::Files::ReadAllText(_folder / "settings.json")), stored);
}

// A kill halfway through the seeding leaves either no seeds or all of them: they are one write,
// and a failed one is caught up by the next write of any setting.
TEST_F(SettingsProviderTest, SeedingIsOneWrite) {
    engine::LogCapture log;
    {
        engine::FileSizeLimit limit(nlohmann::json({{"BattlePassNumber", -1}}).dump(2).size() + 1);
        Settings().SeedDefaults();
    }
    EXPECT_FALSE(engine::Files::Exists(_folder / "settings.json"));
    Settings().SetIsFlashlightOn(false);
    Reopen();
    EXPECT_EQ(_store->GetInt("IsVibrationsOn"), 1);
    EXPECT_EQ(_store->GetInt("BattlePassNumber"), -1);
    EXPECT_EQ(_store->GetInt("MissThrows"), 3);
}

// A folder that cannot be written still plays with the seeded defaults: vibrations on, no
// reward reached, three miss throws.
TEST_F(SettingsProviderTest, SeedsHoldForTheRunWhenTheirWriteFails) {
    engine::LogCapture log;
    engine::FileSizeLimit limit(0);
    Settings().SeedDefaults();
    EXPECT_TRUE(Settings().HasKey(SettingsProvider::kMissThrows));
    EXPECT_TRUE(Settings().IsVibrationsOn());
    EXPECT_EQ(Settings().BattlePassNumber(), -1);
    EXPECT_EQ(Settings().MissThrows(), 3);
    EXPECT_EQ(Settings().HighScore(), 0);
    EXPECT_EQ(LineCount(log), 1) << log.Text();
}

}  // namespace
}  // namespace game
