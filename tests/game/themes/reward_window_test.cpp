/*
 * Follows a reward from the number a basket reaches to the part the player equips. Requests are
 * put into the running game's world and take effect when a frame is run; the tests then read the
 * window, the stored battle pass step and the theme slots. The step is the exponent of the number
 * less one, so 2 is step 0 and 64 is step 5. Equipping and unlocking are checked across a change
 * of game and in the shop.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/records/theme_part_search.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "game/themes/show_get_battle_pass_item_window_system.h"
#include "game/ui/in_game.h"
#include "tests/game/themes/themes_fixture.h"

namespace game {
namespace {

// Each test begins inside a running game, because the requests need an in-game world to live in.
class RewardWindowTest : public ThemesFixture {
protected:
    void SetUp() override {
        StartAtMenu();
        StartGame();
    }
    // Looks the world up on each call, so it follows a restart. It must not be called while no
    // game is running.
    engine::World& Game() { return *Startup->InGameWorld(); }
    // What a goal or a merge asks for when a basket reaches a number.
    void Reach(int number) {
        engine::WorldExtensions::NewEntityWith(Game(), GetBattlePassItemRequest{number});
    }
    GetBattlePassItemWindow& TheWindow() const { return *TheInGame().GetBattlePassItemWindow; }
    // Finds the picture by the same search over the library that settles shared numbers. The match
    // is used unchecked, so some part has to carry the number.
    engine::TexturePtr PreviewOf(int number) const {
        const auto match = FindForPreview(StaticData->ThemesLibrary, number);
        return ThemeAt(match->ThemeIndex).ShopInformation.Get(match->Slot).Preview;
    }
};

// 8 is 1 << 3 and gives step 2. The loop ends at 30, the highest shift of 1 that stays positive in
// a 32-bit int.
TEST(RewardStepTest, EveryPowerOfTwoHasItsExactStep) {
    for (int exponent = 1; exponent <= 30; ++exponent) {
        EXPECT_EQ(ShowGetBattlePassItemWindowSystem::StepOf(1 << exponent), exponent - 1);
    }
}

TEST_F(RewardWindowTest, AFirstRewardOpensTheWindowAndMovesTheTrack) {
    Reach(2);
    Frames(1);
    EXPECT_TRUE(TheWindow().OnOffToggle->IsOn());
    EXPECT_EQ(TheWindow().NumberLabel->Text(), "2");
    EXPECT_EQ(TheWindow().Preview->Picture, PreviewOf(2));
    EXPECT_EQ(Settings().BattlePassNumber(), 0);
}

TEST_F(RewardWindowTest, ANumberReachedBeforeOrUnknownChangesNothing) {
    // Step 2 stands for the number 8, so 8 itself and the lower 4 bring nothing new.
    Settings().SetBattlePassNumber(2);
    Reach(8);
    Reach(4);
    Frames(1);
    EXPECT_FALSE(TheWindow().OnOffToggle->IsOn());
    EXPECT_EQ(Settings().BattlePassNumber(), 2);
    // No part carries 8192: the requests after it wait a frame, and then open the window.
    Reach(8192);
    Reach(32);
    Frames(1);
    EXPECT_FALSE(TheWindow().OnOffToggle->IsOn());
    // The remaining request is the one for 32, which gives step 4 in the next frame.
    EXPECT_EQ(Count<GetBattlePassItemRequest>(Game()), 1);
    Frames(1);
    EXPECT_TRUE(TheWindow().OnOffToggle->IsOn());
    EXPECT_EQ(Settings().BattlePassNumber(), 4);
}

TEST_F(RewardWindowTest, TwoRewardsInOneFrameLeaveTheHigherOneToEquip) {
    Reach(32);
    Reach(64);
    Frames(1);
    EXPECT_EQ(TheWindow().NumberLabel->Text(), "64");
    EXPECT_EQ(Settings().BattlePassNumber(), 5);
    Click(*TheWindow().EquipButton);
    Frames(1);
    // 64 is Sunset's background first in the equip order.
    EXPECT_EQ(StoredThemeIndex(Settings(), ThemeSlot::Background), 1);
    EXPECT_FALSE(TheWindow().OnOffToggle->IsOn());
    // Gives the colours time to reach their new values before they are compared.
    Seconds(0.5f);
    ExpectColor(Camera().BackgroundColor, Colors(1, false).BackgroundColor);
    ExpectColor(TheInGame().Score->Color, Colors(1, false).TextColor, false);
}

// The equip button must find the game at the moment of the tap. A handler holding on to the game
// that opened the window would send its request to a world that has ended.
TEST_F(RewardWindowTest, EquipActsOnTheGameRunningWhenItIsTapped) {
    Reach(2);
    Frames(1);
    // The game that opened the window ends and another starts before the tap.
    engine::WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
    engine::WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
    Seconds(0.5f);
    // Turned on by hand, so no reward of the new game has prepared the button again.
    TheWindow().OnOffToggle->TurnOn();
    Click(*TheWindow().EquipButton);
    EXPECT_EQ(StoredThemeIndex(Settings(), ThemeSlot::Ball), 1);

    // With no game running the tap is dropped with a line in the log.
    engine::WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
    Frames(1);
    // The earlier tap stored 1. Going back to 0 makes a tap that was wrongly accepted visible.
    StoreThemeIndex(Settings(), ThemeSlot::Ball, 0);
    engine::LogCapture log;
    TheWindow().EquipButton->OnClick();
    EXPECT_EQ(StoredThemeIndex(Settings(), ThemeSlot::Ball), 0);
    EXPECT_NE(log.Text().find("Equip tap ignored"), std::string::npos) << log.Text();
}

// The reward for 2 unlocks the ball of theme 1 and marks it new, while the accent of the same
// theme needs a higher number and stays locked.
TEST_F(RewardWindowTest, ARewardUnlocksItsPartsInTheShop) {
    Reach(2);
    Frames(1);
    engine::WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
    Seconds(0.5f);
    OpenTheme(1);
    EXPECT_TRUE(Row(ThemeSlot::Ball).Toggle->Interactable);
    EXPECT_FALSE(Row(ThemeSlot::Accent).Toggle->Interactable);
    EXPECT_TRUE(Row(ThemeSlot::Ball).NewBadge->ActiveSelf());
}

}  // namespace
}  // namespace game
