/*
 * Checks the shop: which parts can be chosen, what a choice stores and changes in the scene, and
 * when the badges for new parts appear. The stored battle pass number decides what is unlocked, so
 * tests set it and then open a theme, which refreshes its rows. A tap on a row writes the theme
 * into that slot's setting, and the scene is compared with the theme's own colours and prefabs.
 * Badges also depend on which themes were opened before, so the order of calls matters there.
 */
#include <gtest/gtest.h>

#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "tests/game/themes/themes_fixture.h"

namespace game {
namespace {

constexpr SlotOrder kSlots = AllSlots();

class ShopTest : public ThemesFixture {
protected:
    int NumberOf(int theme, ThemeSlot slot) const {
        return ThemeAt(theme).ShopInformation.Get(slot).Number;
    }
    bool IsNewBadgeShown(ThemeSlot slot) const { return Row(slot).NewBadge->ActiveSelf(); }
    // Cards lie in the container in library order, so the child index is the theme index.
    bool IsCardBadgeShown(int theme) const {
        return TheShop()
            .ThemesContainer->GetChild(theme)
            .Object()
            .GetComponent<ShopTheme>()
            ->NewBadge->ActiveSelf();
    }
};

// Choosing any part of any theme changes the running look at once and is what a restart reads.
TEST_F(ShopTest, ChoosingEachThemesPartsStoresThemAndDressesTheScene) {
    // Step 11 stands for 4096, the highest reward, and unlocks the rows of each theme.
    Settings().SetBattlePassNumber(11);
    StartAtMenu();
    // Goes from the last theme down to 0. Slots start at theme 0, so beginning there would tap
    // parts already in use and prove nothing; this way theme 0 is a real change too.
    for (int theme = StaticData->ThemesLibrary.Count() - 1; theme >= 0; --theme) {
        SCOPED_TRACE(theme);
        OpenTheme(theme);
        for (const ThemeSlot slot : kSlots) {
            TapRow(slot);
            EXPECT_EQ(StoredThemeIndex(Settings(), slot), theme);
            EXPECT_TRUE(Row(slot).Toggle->IsOn());
        }
        // The new colours are given time to settle before they are compared.
        Seconds(0.3f);
        ExpectColor(Camera().BackgroundColor, Colors(theme, false).BackgroundColor);
        ExpectColor(Canvas().HighScoreLabel->Color, Colors(theme, false).TextColor, false);
        EXPECT_EQ(ChildNames(*SceneContext->MissThrowsBallContainer),
                  ThemeAt(theme).BallPrefab->Name());
        EXPECT_EQ(SceneContext->trajectory->Object().Name(),
                  ThemeAt(theme).WithoutFlashlight.TrajectoryPrefab->Name());
        EXPECT_EQ(ChildNames(*SceneContext->BrakeLine),
                  ThemeAt(theme).WithoutFlashlight.BrakeLinePrefab->Name());
    }
}

// The background slot also carries the text colours and the brake line: none lags behind.
TEST_F(ShopTest, ABackgroundChoiceRefreshesTheTextsAndTheBrakeLineToo) {
    Settings().SetBattlePassNumber(11);
    StartAtMenu();
    Choose(3, ThemeSlot::Background);
    ExpectColor(TheMenu().StartGameLabel->Color, Colors(3, false).TextColor, false);
    ExpectColor(TheShop().ThemeLabel->Color, Colors(3, false).TextColor, false);
    EXPECT_EQ(ChildNames(*SceneContext->BrakeLine),
              ThemeAt(3).WithoutFlashlight.BrakeLinePrefab->Name());
}

// The rows must follow the setting as it changes during one run, since the app is started once for
// the three cases.
TEST_F(ShopTest, RowsUnlockUpToTheHighestRewardReached) {
    struct Case {
        int BattlePassNumber;
        int Highest;
    };
    StartAtMenu();
    // The highest open number is 2 to the power of step + 1: step 2 gives 8, step 11 gives 4096,
    // and -1 gives 1, which leaves open just the parts numbered 0 or 1.
    for (const Case c : {Case{-1, 1}, Case{2, 8}, Case{11, 4096}}) {
        SCOPED_TRACE(c.BattlePassNumber);
        Settings().SetBattlePassNumber(c.BattlePassNumber);
        for (int theme = 0; theme < StaticData->ThemesLibrary.Count(); ++theme) {
            OpenTheme(theme);
            for (const ThemeSlot slot : kSlots) {
                EXPECT_EQ(Row(slot).Toggle->Interactable, NumberOf(theme, slot) <= c.Highest)
                    << theme << " " << NumberOf(theme, slot);
            }
        }
    }
}

// Through the real taps: the shop button, the card, the row.
TEST_F(ShopTest, ALockedRowCannotBeChosen) {
    // No battle pass number is set, so theme 1's ball, which needs the reward for 2, is locked.
    // The tap must change neither the toggle nor the stored slot.
    StartAtMenu();
    Click(*TheMenu().ShopButton);
    Seconds(0.3f);
    Click(*TheShop().ThemesContainer->GetChild(1).Object().GetComponent<ShopTheme>()->Button);
    Seconds(0.3f);
    EXPECT_EQ(Window().ThemeNameLabel->Text(), ThemeAt(1).Name);
    Click(*Row(ThemeSlot::Ball).Toggle);
    EXPECT_FALSE(Row(ThemeSlot::Ball).Toggle->IsOn());
    EXPECT_EQ(StoredThemeIndex(Settings(), ThemeSlot::Ball), 0);
}

TEST_F(ShopTest, RowsShowTheSlotsInUseAndChoicesGoToTheThemeOpenedLast) {
    Settings().SetBattlePassNumber(11);
    StoreThemeIndex(Settings(), ThemeSlot::Ball, 3);
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 3);
    StartAtMenu();
    OpenTheme(3);
    for (const ThemeSlot slot : kSlots) {
        // Theme 3 is in use for two slots, so the other rows of its window must be off.
        EXPECT_EQ(Row(slot).Toggle->IsOn(), slot == ThemeSlot::Ball || slot == ThemeSlot::Accent);
    }
    // The window's rows serve one theme after another. Opening 1 and then 2 shows that a tap
    // stores 2 and not the theme a row was filled for earlier.
    OpenTheme(1);
    OpenTheme(2);
    Click(*Row(ThemeSlot::Trajectory).Toggle);
    EXPECT_EQ(StoredThemeIndex(Settings(), ThemeSlot::Trajectory), 2);
}

TEST_F(ShopTest, APartUnlockedSinceTheLastLookIsMarkedNewUntilItsThemeIsOpened) {
    Settings().SetBattlePassNumber(0);  // number 2: Sunset's ball and Ice's ring
    StartAtMenu();
    Click(*TheMenu().ShopButton);
    Seconds(0.3f);
    // Cards 1 and 4 hold the two parts unlocked by the number 2, and themes 0 and 2 gained nothing
    // new.
    EXPECT_TRUE(IsCardBadgeShown(1));
    EXPECT_TRUE(IsCardBadgeShown(4));
    EXPECT_FALSE(IsCardBadgeShown(0));
    EXPECT_FALSE(IsCardBadgeShown(2));
    OpenTheme(1);
    // The row badge is still visible during the first look. Opening the theme clears its card's
    // badge at once, but not that of theme 4.
    for (const ThemeSlot slot : kSlots) {
        EXPECT_EQ(IsNewBadgeShown(slot), slot == ThemeSlot::Ball);
    }
    EXPECT_FALSE(IsCardBadgeShown(1));
    EXPECT_TRUE(IsCardBadgeShown(4));
    // The second opening counts the ball as seen, so its row badge is gone.
    OpenTheme(1);
    EXPECT_FALSE(IsNewBadgeShown(ThemeSlot::Ball));
    // The next reward brings the next badge; what was seen stays seen.
    Settings().SetBattlePassNumber(1);
    OpenTheme(1);
    EXPECT_TRUE(IsNewBadgeShown(ThemeSlot::Accent));
    EXPECT_FALSE(IsNewBadgeShown(ThemeSlot::Ball));
}

}  // namespace
}  // namespace game
