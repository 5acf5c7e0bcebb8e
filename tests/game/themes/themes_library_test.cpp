/*
 * Covers the theme library as a container of values, the settings that remember a theme index for
 * each slot, and the searches that find the part behind a reward number. Themes are built in code,
 * so no asset file is read. A slot's stored index leads to a theme in the library, and the stored
 * flashlight flag then picks which of that theme's two asset sets applies. The settings tests
 * write to a real store in a temporary folder.
 */
#include "game/records/themes_library.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/key_value_store.h"
#include "game/records/theme_part_search.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// Everything but the name keeps its default, including the reward numbers, which start at 0.
Theme Named(const std::string& name) {
    Theme theme;
    theme.Name = name;
    return theme;
}

ThemesLibrary ThreeThemes() {
    return ThemesLibrary({Named("A"), Named("B"), Named("C")});
}

TEST(ThemesLibraryTest, ReadsAreCopies) {
    const ThemesLibrary library = ThreeThemes();
    Theme copy = library[1];
    // Edits to what operator[] returned must not reach the library; Set is the way to write.
    copy.Name = "changed";
    copy.ShopInformation.Ball.Number = 64;
    EXPECT_EQ(library[1].Name, "B");
    EXPECT_EQ(library[1].ShopInformation.Ball.Number, 0);
}

TEST(ThemesLibraryTest, WriteStoresACopy) {
    ThemesLibrary library = ThreeThemes();
    Theme replacement = Named("D");
    library.Set(2, replacement);
    // Changed only after Set, so a library that held on to the caller's object would now show the
    // new name. The count below shows that Set replaces an entry and does not add one.
    replacement.Name = "changed later";
    EXPECT_EQ(library[2].Name, "D");
    EXPECT_EQ(library.Count(), 3);
}

TEST(ThemesLibraryTest, IndexOutsideTheLibraryIsOutOfRange) {
    ThemesLibrary library = ThreeThemes();
    // With three themes the last valid index is 2, so 3 is the first one past the end; -1 covers
    // the other side.
    for (const int index : {-1, 3, 100}) {
        EXPECT_THROW(library[index], std::out_of_range) << index;
        EXPECT_THROW(library.Set(index, Named("X")), std::out_of_range) << index;
    }
    EXPECT_THROW(ThemesLibrary()[0], std::out_of_range);
}

TEST(ThemesLibraryTest, EnumerationYieldsThemesInIndexOrder) {
    std::vector<std::string> names;
    // The temporary library is the range expression itself, so it lives until the loop ends.
    for (const Theme& theme : ThreeThemes()) {
        names.push_back(theme.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));

    const ThemesLibrary empty;
    EXPECT_EQ(empty.begin(), empty.end());
}

class ThemeSettingsTest : public ::testing::Test {
protected:
    ThemeSettingsTest() : _store(_folder / "settings.json") {}

    SettingsProvider& Settings() { return _settings; }

    // Declaration order matters: the folder must exist before the store opens a file in it, and
    // the store before the provider that refers to it. Destruction runs in reverse, so the folder
    // goes last. A new folder for each test means that no setting is stored at the start.
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};
};

TEST_F(ThemeSettingsTest, FreshInstallationTakesEverySlotFromTheFirstTheme) {
    const ThemesLibrary library = ThreeThemes();
    for (const ThemeSlot slot : AllSlots()) {
        EXPECT_EQ(library[StoredThemeIndex(Settings(), slot)].Name, "A");
    }
}

// The slot table keeps each slot's theme index under the key earlier versions stored it under,
// so their settings still read.
TEST_F(ThemeSettingsTest, EachSlotKeepsItsIndexUnderItsOwnKey) {
    const std::pair<ThemeSlot, const char*> keys[] = {
        {ThemeSlot::Background, "BackgroundTheme"}, {ThemeSlot::BasketShield, "BasketShieldTheme"},
        {ThemeSlot::BasketRing, "BasketRingTheme"}, {ThemeSlot::Ball, "BallTheme"},
        {ThemeSlot::Trajectory, "TrajectoryTheme"}, {ThemeSlot::Accent, "AccentTheme"}};
    // Fails when a slot is added without a row here, so that its key does not go unchecked.
    ASSERT_EQ(std::size(keys), kThemeSlotCount);
    int index = 0;
    for (const auto& [slot, key] : keys) {
        // The increment comes first, so the slots get 1 to 6. No value equals the default 0 or one
        // written earlier, so a slot using another's key would be noticed.
        StoreThemeIndex(Settings(), slot, ++index);
        EXPECT_EQ(_store.GetInt(key), index) << key;
        EXPECT_EQ(StoredThemeIndex(Settings(), slot), index) << key;
    }
    // The high score key belongs to no theme slot, so asking for a theme index under it is a
    // programming error and not a default of 0.
    EXPECT_THROW(Settings().ThemeIndex(SettingsProvider::kHighScore), std::logic_error);
}

// The three searches for a reward number each check the slots in an order of their own.
TEST(ThemeSlotsTest, TheSearchOrdersAreTheOnesEachCallerHasAlwaysUsed) {
    using S = ThemeSlot;
    EXPECT_EQ(kEquipSlotOrder, (SlotOrder{S::Background, S::BasketShield, S::BasketRing, S::Ball,
                                          S::Trajectory, S::Accent}));
    EXPECT_EQ(kPreviewSlotOrder, (SlotOrder{S::Accent, S::Background, S::Ball, S::Trajectory,
                                            S::BasketRing, S::BasketShield}));
    EXPECT_EQ(kTrackSlotOrder, (SlotOrder{S::Ball, S::BasketRing, S::BasketShield, S::Trajectory,
                                          S::Background, S::Accent}));
}

TEST_F(ThemeSettingsTest, CurrentAssetsFollowTheStoredFlagAtEachCall) {
    Theme theme;
    theme.WithoutFlashlight.Colors.AccentColor = {1, 0, 0, 1};
    theme.WithFlashlight.Colors.AccentColor = {0, 0, 1, 1};
    EXPECT_EQ(theme.GetAssetsByFlashlightFlag(true).Colors.AccentColor,
              (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(theme.GetAssetsByFlashlightFlag(false).Colors.AccentColor,
              (engine::Color{1, 0, 0, 1}));

    // Nothing has been stored yet, so the flag reads as off and the red set applies. Switching it
    // on and off again shows that the choice is made afresh at each call.
    EXPECT_EQ(CurrentAssets(Settings(), theme).Colors.AccentColor, (engine::Color{1, 0, 0, 1}));
    Settings().SetIsFlashlightOn(true);
    EXPECT_EQ(CurrentAssets(Settings(), theme).Colors.AccentColor, (engine::Color{0, 0, 1, 1}));
    Settings().SetIsFlashlightOn(false);
    EXPECT_EQ(CurrentAssets(Settings(), theme).Colors.AccentColor, (engine::Color{1, 0, 0, 1}));
}

// Theme 1 carries 64 on three slots, theme 2 on every slot: each search stops at theme 1 and
// picks the first of those three slots in its own order.
TEST(ThemePartSearchTest, EachSearchKeepsItsOwnSlotOrder) {
    Theme first;
    Theme second;
    // These 64s sit on Background and Ball, which head the equip and track orders. A search that
    // went through the slots first and the themes second would return theme 2 for them, so the
    // cases also prove that themes are the outer loop.
    second.ShopInformation.Background.Number = 64;
    second.ShopInformation.Ball.Number = 64;
    second.ShopInformation.Accent.Number = 128;
    first.ShopInformation.BasketShield.Number = 64;
    first.ShopInformation.BasketRing.Number = 64;
    first.ShopInformation.Trajectory.Number = 64;
    // The plain theme fills index 0, which puts first at 1 and second at 2.
    const ThemesLibrary library({Theme{}, first, second});

    struct Case {
        const char* search;
        std::optional<ThemePartMatch> (*find)(const ThemesLibrary&, int);
        int number;
        std::optional<ThemePartMatch> expected;
    };
    // For 64 in theme 1, equip passes Background and stops at BasketShield; track passes Ball and
    // stops at BasketRing; preview passes Accent, Background and Ball and stops at Trajectory. 128
    // is only on theme 2, and no part carries 256, so that search returns nothing.
    const Case cases[] = {
        {"equip", FindForEquip, 64, ThemePartMatch{1, ThemeSlot::BasketShield}},
        {"track", FindForTrack, 64, ThemePartMatch{1, ThemeSlot::BasketRing}},
        {"preview", FindForPreview, 64, ThemePartMatch{1, ThemeSlot::Trajectory}},
        {"equip", FindForEquip, 128, ThemePartMatch{2, ThemeSlot::Accent}},
        {"preview", FindForPreview, 256, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.find(library, c.number), c.expected) << c.search << " " << c.number;
    }
}

}  // namespace
}  // namespace game
