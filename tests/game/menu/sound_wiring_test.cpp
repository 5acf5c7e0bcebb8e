/*
 * Checks which sound effects the menu and the reward window trigger, by reading the names the
 * audio recorder collected. Clicks go through the UI hit test and rewards through a request in the
 * game world. The recorder accumulates, so a test clears it before a check that must see only new
 * sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/score_records.h"
#include "game/services/sound_effects.h"
#include "game/ui/menu.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

class SoundWiringTest : public MenuFixture {
protected:
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& play : Audio.Plays()) {
            names.push_back(play.Name);
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(SoundWiringTest, EveryTapSoundsAndTheSoundToggleSwitchesSoundOffAndOn) {
    Start();
    Seconds(0.5f);
    engine::Toggle& toggle = *TheMenu().SoundToggle;
    ASSERT_TRUE(toggle.IsOn());
    // The vibration toggle serves as a neutral button: tapping it makes a sound without changing
    // the sound setting.
    Click(*TheMenu().VibrationToggle);
    EXPECT_EQ(Played(), Names{"tap"});

    Click(toggle);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(Settings().IsSoundOn());
    Audio.Clear();
    Click(*TheMenu().VibrationToggle);
    EXPECT_TRUE(Played().empty());

    Click(toggle);
    EXPECT_TRUE(Settings().IsSoundOn());
    // The list was empty before this click, so the single tap comes from the click that switched
    // sound back on.
    EXPECT_EQ(Played(), Names{"tap"});
}

TEST_F(SoundWiringTest, TheStoredChoiceIsShownAtStart) {
    // Set before Start, since the toggle must pick up the stored value when the menu is built.
    Settings().SetIsSoundOn(false);
    Start();
    Frames(1);
    EXPECT_FALSE(TheMenu().SoundToggle->IsOn());
    EXPECT_FALSE(Settings().IsSoundOn());
}

TEST_F(SoundWiringTest, TheRewardWindowPlaysTheRewardJingle) {
    Start();
    Frames(1);
    engine::WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
    Frames(1);
    Audio.Clear();
    // The request belongs in the game's world, which exists only once the menu has been hidden.
    engine::WorldExtensions::NewEntityWith(*Startup->InGameWorld(), GetBattlePassItemRequest{2});
    Frames(1);
    EXPECT_EQ(Played(), Names{"reward"});
}

}  // namespace
}  // namespace game
