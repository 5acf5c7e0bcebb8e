/*
 * Checks what the menu, finish and in-game buttons do when tapped: which request entities appear,
 * in which world, what is stored in settings and saves, and whether a haptic tap is felt. Most
 * tests start the application, get to the menu or into a game, clear the recorded haptics, and
 * then tap. Some taps go through Click on the fixture and others invoke the button's event
 * directly; after a direct call no frame runs, so the requests are still there to be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "game/ui/finish.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using engine::HapticType;
using engine::WorldExtensions;
using Requests = std::vector<engine::RecordingHaptics::Request>;

// Comparing whole lists means that a second tap, or one of another strength, fails as well as a
// missing one.
const Requests kOneTap{HapticType::MediumImpact};

class ButtonWiringTest : public MenuFixture {
protected:
    // The menu as the player first sees it, its screen done appearing and in place for taps.
    void StartAtMenu() {
        Start();
        Seconds(0.5f);
        // Drops whatever was recorded on the way here, so a test sees just the haptics of its own
        // taps.
        Haptics.Clear();
    }

    void StartGame() {
        // Starts the game by posting the request directly, without the button, and the single
        // frame below is enough for it to be consumed.
        WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
        Frames(1);
        ASSERT_NE(Startup->InGameWorld(), nullptr);
        Haptics.Clear();
    }
};

TEST_F(ButtonWiringTest, StartButtonTapStartsOneGame) {
    StartAtMenu();
    Click(*TheMenu().StartGameButton);

    EXPECT_TRUE(Startup->IsGameProcessing());
    EXPECT_EQ(Count<HideMenuRequest>(AppWorld()), 0) << "no second request waits";
    EXPECT_EQ(Haptics.Requests(), kOneTap);

    // Between frames, where nothing consumes it yet.
    TheMenu().StartGameButton->Click.Invoke();
    EXPECT_EQ(Count<HideMenuRequest>(AppWorld()), 1);
}

TEST_F(ButtonWiringTest, VibrationToggleStoresTheChoiceAndOnlyTheSwitchOnIsFelt) {
    StartAtMenu();
    engine::Toggle& toggle = *TheMenu().VibrationToggle;
    ASSERT_TRUE(toggle.IsOn());
    ASSERT_TRUE(Settings().IsVibrationsOn());
    struct Step {
        const char* Name;
        bool Stored;
        Requests Felt;
    };
    // The order matters: the toggle starts on, so the first click turns it off and the second
    // turns it on again. Switching off must record no haptics, and switching on one tap.
    for (const Step& step : {Step{"off", false, {}}, Step{"on", true, kOneTap}}) {
        SCOPED_TRACE(step.Name);
        Haptics.Clear();
        Click(toggle);
        EXPECT_EQ(toggle.IsOn(), step.Stored);
        EXPECT_EQ(Settings().IsVibrationsOn(), step.Stored);
        EXPECT_EQ(Haptics.Requests(), step.Felt);
    }
}

TEST_F(ButtonWiringTest, FlashlightToggleAsksForTheDarkModeSwitch) {
    StartAtMenu();
    engine::Toggle& toggle = *TheMenu().FlashlightToggle;
    // The start-up's own request for the stored mode is not the toggle's.
    AppWorld().DelAll<SwitchFlashlightRequest>();
    // Both values are worked out before the loop starts, so the toggle goes to the opposite state
    // and then back. If it starts off, the rounds are true, then false.
    for (const bool on : {!toggle.IsOn(), toggle.IsOn()}) {
        SCOPED_TRACE(on);
        Haptics.Clear();
        toggle.SetState(on);
        const std::vector<SwitchFlashlightRequest> requests =
            All<SwitchFlashlightRequest>(AppWorld());
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].IsTurnOn, on);
        EXPECT_EQ(Haptics.Requests(), kOneTap);
        // Nobody consumes these yet; each step reads its own.
        AppWorld().DelAll<SwitchFlashlightRequest>();
    }
}

TEST_F(ButtonWiringTest, ReloadButtonDiscardsTheSavedGame) {
    // A stored game must exist before start-up, because the button and the score label are shown
    // on its account, as the two assertions below confirm.
    SaveGame(300);
    StartAtMenu();
    ASSERT_TRUE(TheMenu().ReloadGameButton->Object().ActiveSelf());
    ASSERT_TRUE(Canvas().CurrentScoreLabel->Object().ActiveSelf());

    Click(*TheMenu().ReloadGameButton);

    EXPECT_FALSE(Saves.HasSavedGame());
    EXPECT_FALSE(TheMenu().ReloadGameButton->Object().ActiveSelf());
    EXPECT_FALSE(Canvas().CurrentScoreLabel->Object().ActiveSelf());
    // Unlike the start button, this one gives no haptic tap.
    EXPECT_TRUE(Haptics.Requests().empty());
}

TEST_F(ButtonWiringTest, FinishScreenButtonsEndTheOfferEachInItsOwnWay) {
    struct Case {
        const char* Name;
        // A pointer to member, so a row names a button without an instance; it is applied to the
        // finish screen in each round.
        engine::Ref<engine::Button> Finish::*Button;
        int ShowMenuRequests;
        std::vector<bool> StopFinishTimer;  // ShowAdAndContinue of each request
        bool SaveKept;
        int MissThrows;
    };
    const Case cases[] = {
        {"no thanks", &Finish::NoThanksButton, 1, {false}, false, 3},
        {"continue", &Finish::ContinueButton, 0, {true}, true, 0},
        {"back without advert", &Finish::WithoutADContinueButton, 1, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SaveGame(90);
        StartAtMenu();
        StartGame();
        // Set to zero so that the 3 expected after "no thanks" must come from the button, and the
        // zeros of the other rows mean that it was left alone.
        Settings().SetMissThrows(0);
        // Both start on, so a button that turns one off leaves a visible change.
        TheFinish().WithADOnOffToggle->TurnOn();
        TheFinish().WithoutADOnOffToggle->TurnOn();

        // The finish panels are not up, so the tap goes straight to the button.
        (TheFinish().*c.Button)->Click.Invoke();

        EXPECT_EQ(Count<ShowMenuRequest>(AppWorld()), c.ShowMenuRequests);
        EXPECT_EQ(Count<HideMenuRequest>(AppWorld()), 0);
        std::vector<bool> stops;
        for (const StopFinishTimerRequest& request : All<StopFinishTimerRequest>(AppWorld())) {
            stops.push_back(request.ShowAdAndContinue);
        }
        // Compares number and content together: an empty list means that no stop request was made,
        // while {false} and {true} each mean exactly one.
        EXPECT_EQ(stops, c.StopFinishTimer);
        EXPECT_EQ(Saves.HasSavedGame(), c.SaveKept);
        EXPECT_EQ(Settings().MissThrows(), c.MissThrows);
        EXPECT_EQ(Haptics.Requests(), kOneTap);
        // "No thanks" turns off the advert toggle and "back without advert" turns off the other
        // one, while "continue" leaves both on.
        EXPECT_EQ(TheFinish().WithADOnOffToggle->IsOn(), c.Button != &Finish::NoThanksButton);
        EXPECT_EQ(TheFinish().WithoutADOnOffToggle->IsOn(),
                  c.Button != &Finish::WithoutADContinueButton);

        // Tears the application down, so the next round starts a new one with its own save and
        // worlds.
        Scene().DestroyImmediate(Startup->Object());
    }
}

TEST_F(ButtonWiringTest, InGameButtonsAskTheRunningGame) {
    StartAtMenu();
    StartGame();
    // These requests belong to the running game's world, not to the application's world that the
    // menu buttons write to.
    engine::World& game = *Startup->InGameWorld();

    TheInGame().ShowADButton->Click.Invoke();
    const std::vector<ShowADRequest> adverts = All<ShowADRequest>(game);
    ASSERT_EQ(adverts.size(), 1u);
    EXPECT_TRUE(adverts[0].Animate);
    // The advert button gives no haptics, so the single tap checked further down can only come
    // from Pause.
    EXPECT_TRUE(Haptics.Requests().empty());

    TheInGame().Pause->Click.Invoke();
    EXPECT_EQ(Count<PauseGameRequest>(game), 1);
    EXPECT_EQ(Haptics.Requests(), kOneTap);
}

TEST_F(ButtonWiringTest, InGameButtonsWithoutAGameAreDroppedWithALogLine) {
    struct Case {
        const char* Name;
        bool PlayedAGame;
    };
    for (const Case& c : {Case{"before any game", false}, Case{"after a game", true}}) {
        SCOPED_TRACE(c.Name);
        StartAtMenu();
        if (c.PlayedAGame) {
            StartGame();
            // Ends the game by going back to the menu, which covers a world that existed and is
            // gone, besides one that was never made.
            WorldExtensions::NewEntityWith<ShowMenuRequest>(AppWorld());
            Frames(1);
            ASSERT_FALSE(Startup->IsGameProcessing());
            Haptics.Clear();
        }
        for (engine::Button* button : {TheInGame().Pause.Get(), TheInGame().ShowADButton.Get()}) {
            SCOPED_TRACE(button->Object().Name());
            // A new capture for each button, so a line logged by the first cannot satisfy the
            // check for the second.
            engine::LogCapture log;
            button->Click.Invoke();
            EXPECT_TRUE(log.Contains("no game is in progress")) << log.Text();
            EXPECT_FALSE(log.Contains("Button click")) << "nothing threw: " << log.Text();
        }
        EXPECT_TRUE(Haptics.Requests().empty());
        Scene().DestroyImmediate(Startup->Object());
    }
}

TEST_F(ButtonWiringTest, TeardownRemovesEverySubscription) {
    StartAtMenu();
    Scene().DestroyImmediate(Startup->Object());
    Startup = nullptr;

    engine::LogCapture log;
    TheMenu().StartGameButton->Click.Invoke();
    // The toggles are set to the opposite of their present state, so there is a real change for a
    // leftover handler to react to.
    TheMenu().FlashlightToggle->SetState(!TheMenu().FlashlightToggle->IsOn());
    TheMenu().VibrationToggle->SetState(!TheMenu().VibrationToggle->IsOn());
    TheMenu().ReloadGameButton->Click.Invoke();
    TheFinish().NoThanksButton->Click.Invoke();
    TheFinish().ContinueButton->Click.Invoke();
    TheFinish().WithoutADContinueButton->Click.Invoke();
    TheInGame().Pause->Click.Invoke();
    TheInGame().ShowADButton->Click.Invoke();

    // The buttons and toggles outlive the start-up object, so an untouched log and no haptics show
    // that none of its handlers is still attached.
    EXPECT_EQ(log.Text(), "") << "a handler outlived its system";
    EXPECT_TRUE(Haptics.Requests().empty());
}

}  // namespace
}  // namespace game
