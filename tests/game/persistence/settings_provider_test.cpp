#include "game/persistence/settings_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/platform/key_value_store.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

class SettingsProviderTest : public ::testing::Test {
protected:
    SettingsProviderTest() { Reopen(); }
    ~SettingsProviderTest() override { SettingsProvider::Unbind(); }

    // A new store on the same file, as at the next start of the application.
    void Reopen() {
        SettingsProvider::Unbind();
        _store = std::make_unique<engine::KeyValueStore>(_folder / "settings.json");
        SettingsProvider::Bind(*_store);
    }

    engine::TemporaryFolder _folder;
    std::unique_ptr<engine::KeyValueStore> _store;
};

TEST_F(SettingsProviderTest, FreshInstallationStartsWithTheSeededDefaults) {
    SettingsProvider::SeedDefaults();
    Reopen();
    EXPECT_TRUE(SettingsProvider::IsVibrationsOn());
    EXPECT_TRUE(SettingsProvider::IsSoundOn());
    EXPECT_EQ(SettingsProvider::BattlePassNumber(), -1);
    EXPECT_EQ(SettingsProvider::MissThrows(), 3);
    EXPECT_FALSE(SettingsProvider::IsFlashlightOn());
    EXPECT_EQ(SettingsProvider::HighScore(), 0);
    for (const int theme :
         {SettingsProvider::BackgroundTheme(), SettingsProvider::BasketShieldTheme(),
          SettingsProvider::BasketRingTheme(), SettingsProvider::BallTheme(),
          SettingsProvider::TrajectoryTheme(), SettingsProvider::AccentTheme()}) {
        EXPECT_EQ(theme, 0);
    }
    EXPECT_FALSE(SettingsProvider::HasKey(SettingsProvider::kHighScore));
}

TEST_F(SettingsProviderTest, SeedingKeepsStoredZerosAndFalse) {
    SettingsProvider::SetMissThrows(0);
    SettingsProvider::SetIsVibrationsOn(false);
    SettingsProvider::SetIsSoundOn(false);
    SettingsProvider::SetBattlePassNumber(0);
    Reopen();
    SettingsProvider::SeedDefaults();
    EXPECT_EQ(SettingsProvider::MissThrows(), 0);
    EXPECT_FALSE(SettingsProvider::IsVibrationsOn());
    EXPECT_FALSE(SettingsProvider::IsSoundOn());
    EXPECT_EQ(SettingsProvider::BattlePassNumber(), 0);
}

TEST_F(SettingsProviderTest, FlagsAreStoredAsOneAndZeroAndReadNonZeroAsTrue) {
    SettingsProvider::SetIsFlashlightOn(true);
    EXPECT_EQ(_store->GetInt("IsFlashlightOn"), 1);
    SettingsProvider::SetIsFlashlightOn(false);
    EXPECT_EQ(_store->GetInt("IsFlashlightOn"), 0);
    for (const int stored : {1, 7, -1}) {
        _store->SetInt("IsVibrationsOn", stored);
        EXPECT_TRUE(SettingsProvider::IsVibrationsOn()) << stored;
    }
}

// Each setting lives under the key of its own name and survives a restart.
TEST_F(SettingsProviderTest, EachSettingUsesTheKeyOfItsName) {
    struct Case {
        const char* key;
        void (*set)(int);
        int (*get)();
    };
    const Case cases[] = {
        {"HighScore", SettingsProvider::SetHighScore, SettingsProvider::HighScore},
        {"BattlePassNumber", SettingsProvider::SetBattlePassNumber,
         SettingsProvider::BattlePassNumber},
        {"BackgroundTheme", SettingsProvider::SetBackgroundTheme,
         SettingsProvider::BackgroundTheme},
        {"BasketShieldTheme", SettingsProvider::SetBasketShieldTheme,
         SettingsProvider::BasketShieldTheme},
        {"BasketRingTheme", SettingsProvider::SetBasketRingTheme,
         SettingsProvider::BasketRingTheme},
        {"BallTheme", SettingsProvider::SetBallTheme, SettingsProvider::BallTheme},
        {"TrajectoryTheme", SettingsProvider::SetTrajectoryTheme,
         SettingsProvider::TrajectoryTheme},
        {"AccentTheme", SettingsProvider::SetAccentTheme, SettingsProvider::AccentTheme},
        {"MissThrows", SettingsProvider::SetMissThrows, SettingsProvider::MissThrows},
    };
    int value = 100;
    for (const Case& c : cases) {
        c.set(++value);
    }
    Reopen();
    value = 100;
    for (const Case& c : cases) {
        ++value;
        EXPECT_EQ(_store->GetInt(c.key), value) << c.key;
        EXPECT_EQ(c.get(), value) << c.key;
        EXPECT_TRUE(SettingsProvider::HasKey(c.key)) << c.key;
    }
    EXPECT_EQ(_store->GetInt("IsFlashlightOn"), 0);
}

TEST_F(SettingsProviderTest, UsingItUnboundIsALogicError) {
    SettingsProvider::Unbind();
    EXPECT_THROW(SettingsProvider::HighScore(), std::logic_error);
    EXPECT_THROW(SettingsProvider::SetIsFlashlightOn(true), std::logic_error);
    EXPECT_THROW(SettingsProvider::HasKey("HighScore"), std::logic_error);
}

}  // namespace
}  // namespace game
