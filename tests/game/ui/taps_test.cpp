// Taps as a player makes them, on the buttons of every screen and on the field: a press and
// its release, in one frame or over several, are one click on the button under them, and
// nothing of a tap reaches the screen that it opens.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "game/ui/about_screen.h"
#include "game/ui/best_game_replay.h"
#include "game/ui/finish.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"
#include "game/ui/records_screen.h"
#include "game/ui/shop_screen.h"
#include "game/ui/tutorial_finger.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

// The states that Reach can bring a fresh game to. AssetWindow and LicenceWindow are opened from
// Shop and About, so their paths go through those screens. A new value needs its own case in
// Reach.
enum class Screen {
    Menu,
    InGame,
    FinishWithOffer,
    FinishFullField,
    Shop,
    AssetWindow,
    Reward,
    Records,
    About,
    LicenceWindow
};

// The container must already hold a card, since its first child is taken without a check.
engine::Button* FirstThemeCard(const CanvasContext& canvas) {
    return canvas.Shop->ThemesContainer->GetChild(0)
        .Object()
        .GetComponent<ShopTheme>()
        ->Button.Get();
}

// The button is found by its object's name, so renaming that object makes this return null, which
// the tap test reports before it uses the pointer.
engine::Button* ShopCloseButton(const CanvasContext& canvas) {
    for (engine::Button* button : canvas.Shop->Object().GetComponentsInChildren<engine::Button>()) {
        if (button->Object().Name() == "Close Button") {
            return button;
        }
    }
    return nullptr;
}

// Returns the first match in the subtree, or null. The root therefore decides whose back button is
// meant: the licence window passes itself, not the whole about screen.
engine::Button* BackButtonUnder(const engine::SceneObject& root) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
        if (button->Object().Name() == "Back Button") {
            return button;
        }
    }
    return nullptr;
}

// The window is taken to be the direct parent of the licence text, so putting another object
// between the two would change what this returns.
engine::SceneObject& LicenceWindow(const CanvasContext& canvas) {
    return *canvas.About->LicenceText->Object().ParentObject();
}

// A best game to watch, so the records screen shows its watch button.
class AlwaysABestGame : public BestGameReplay {
public:
    bool HasBestGame() const override { return true; }
    void Watch() override {}
};

class TapsFixture : public PlayFixture {
protected:
    // Reach uses debug keys to get to the finish screens, so they must be on first. The
    // subscription counts clicks on any element, which lets a test notice a tap that also landed
    // somewhere else.
    TapsFixture() {
        Runtime.EnableDebugKeys();
        Runtime.Ui().Clicked.Subscribe([this] { ++AllClicks; });
    }

    engine::Input& TheInput() { return Runtime.GetInput(); }
    // The rectangle's centre is local to the button. The fourth component of 1 lets the matrix's
    // translation apply, giving a canvas point, which is then converted to the screen coordinates
    // that the mouse calls take.
    engine::Vector2 CentreOf(const engine::Button& button) {
        const engine::UiLayout layout = engine::LayoutOf(button.Object());
        const engine::Vector4 centre =
            layout.Matrix * engine::Vector4(layout.Rect.Center(), 0.0f, 1.0f);
        return Runtime.Ui().CanvasToScreen(engine::Vector2(centre));
    }

    // One frame of the mouse as the platform reports it: the calls, then the frame.
    void MouseFrame(const std::function<void(engine::Input&)>& calls = {}) {
        TheInput().BeginFrame();
        if (calls) {
            calls(TheInput());
        }
        Frames(1);
        // Starts a new input frame so that this frame's press or release is not left standing for
        // later Frames or Seconds calls, which report no mouse input of their own.
        TheInput().BeginFrame();
    }
    // A press on the button's centre, released `heldFrames` frames later (0: in its own frame).
    void Tap(const engine::Button& button, int heldFrames) {
        // The position is read once, before the press, so the release lands on the same spot even
        // if the button moves or its screen closes meanwhile.
        const engine::Vector2 at = CentreOf(button);
        MouseFrame([&](engine::Input& input) {
            input.MousePressed(at);
            if (heldFrames == 0) {
                input.MouseReleased(at);
            }
        });
        // Counts only the idle frames between press and release. Held for 6, the tap is a press
        // frame, five idle frames and a release frame; held for 1, there is no idle frame.
        for (int frame = 1; frame < heldFrames; ++frame) {
            MouseFrame();
        }
        if (heldFrames > 0) {
            MouseFrame([&](engine::Input& input) { input.MouseReleased(at); });
        }
    }

    // From a fresh start to the screen, shown and settled.
    void Reach(Screen screen) {
        switch (screen) {
            case Screen::Menu:
                break;
            case Screen::InGame:
                StartGame();
                break;
            case Screen::FinishWithOffer:
            case Screen::FinishFullField:
                StartGame();
                // Both finish screens need a running game and differ only in the debug key that
                // ends it.
                PressKey(screen == Screen::FinishWithOffer ? engine::Key::Digit6
                                                           : engine::Key::Digit7);
                break;
            case Screen::Shop:
            case Screen::AssetWindow:
                Seconds(0.6f);
                Tap(*Canvas().Menu->ShopButton, 1);
                if (screen == Screen::AssetWindow) {
                    Seconds(0.6f);
                    Tap(*FirstThemeCard(Canvas()), 1);
                }
                break;
            case Screen::Reward:
                StartGame();
                // The reward window is asked for by an entity in the game's world, so the game has
                // to be started before this.
                engine::WorldExtensions::NewEntityWith(Game(), GetBattlePassItemRequest{2});
                break;
            case Screen::Records:
                // The replay is registered before the screen opens, so the watch button is already
                // there when the screen is shown. It is a fixture member, so the registered
                // address outlives this call.
                Scene().SetService<BestGameReplay>(&_replay);
                Seconds(0.6f);
                Tap(*Canvas().Menu->LeaderboardsButton, 1);
                break;
            case Screen::About:
            case Screen::LicenceWindow:
                Seconds(0.6f);
                Tap(*Canvas().Menu->ChallengesButton, 1);
                if (screen == Screen::LicenceWindow) {
                    Seconds(0.6f);
                    Tap(*Canvas().About->LicenceButtons.at(0), 1);
                }
                break;
        }
        Seconds(0.6f);
        // The taps that led here were counted too, for example two on the way to AssetWindow, so
        // the count restarts for the tap under test.
        AllClicks = 0;
    }

    // The drag hint of a running game shows until the field is touched.
    bool TutorialFingerShows() { return Canvas().InGame->TutorialFinger->finger->Color.a > 0.5f; }

    int AllClicks = 0;
    AlwaysABestGame _replay;
};

struct ButtonCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    Screen On;
    // Looked up only after Reach, because the table is built before any canvas exists. Being a
    // plain function pointer, it takes lambdas without captures only.
    engine::Button* (*Find)(const CanvasContext& canvas);
};

const ButtonCase kButtons[] = {
    {"MenuStart", Screen::Menu,
     [](const CanvasContext& c) -> engine::Button* { return c.Menu->StartGameButton.Get(); }},
    {"MenuShop", Screen::Menu,
     [](const CanvasContext& c) -> engine::Button* { return c.Menu->ShopButton.Get(); }},
    {"MenuDarkMode", Screen::Menu,
     [](const CanvasContext& c) -> engine::Button* { return c.Menu->FlashlightToggle.Get(); }},
    {"MenuVibration", Screen::Menu,
     [](const CanvasContext& c) -> engine::Button* { return c.Menu->VibrationToggle.Get(); }},
    {"MenuSound", Screen::Menu,
     [](const CanvasContext& c) -> engine::Button* { return c.Menu->SoundToggle.Get(); }},
    {"InGamePause", Screen::InGame,
     [](const CanvasContext& c) -> engine::Button* { return c.InGame->Pause.Get(); }},
    {"InGameAdvert", Screen::InGame,
     [](const CanvasContext& c) -> engine::Button* { return c.InGame->ShowADButton.Get(); }},
    {"FinishContinue", Screen::FinishWithOffer,
     [](const CanvasContext& c) -> engine::Button* { return c.Finish->ContinueButton.Get(); }},
    {"FinishNoThanks", Screen::FinishWithOffer,
     [](const CanvasContext& c) -> engine::Button* { return c.Finish->NoThanksButton.Get(); }},
    {"FinishFullFieldContinue", Screen::FinishFullField,
     [](const CanvasContext& c) -> engine::Button* {
         // The full-field finish has its own continue button, separate from the one shown with the
         // offer.
         return c.Finish->WithoutADContinueButton.Get();
     }},
    {"ShopThemeCard", Screen::Shop, &FirstThemeCard},
    {"ShopClose", Screen::Shop, &ShopCloseButton},
    {"AssetWindowBack", Screen::AssetWindow,
     [](const CanvasContext& c) -> engine::Button* {
         return c.Shop->ShopAssetsWindow->BackButton.Get();
     }},
    {"AssetWindowRow", Screen::AssetWindow,
     [](const CanvasContext& c) -> engine::Button* {
         return c.Shop->ShopAssetsWindow->Asset(ThemeSlot::Background).Toggle.Get();
     }},
    {"RewardOk", Screen::Reward,
     [](const CanvasContext& c) -> engine::Button* {
         return c.InGame->GetBattlePassItemWindow->OkButton.Get();
     }},
    {"RewardEquip", Screen::Reward,
     [](const CanvasContext& c) -> engine::Button* {
         return c.InGame->GetBattlePassItemWindow->EquipButton.Get();
     }},
    {"MenuRecords", Screen::Menu,
     [](const CanvasContext& c) -> engine::Button* { return c.Menu->LeaderboardsButton.Get(); }},
    {"MenuAbout", Screen::Menu,
     [](const CanvasContext& c) -> engine::Button* { return c.Menu->ChallengesButton.Get(); }},
    {"RecordsBack", Screen::Records,
     [](const CanvasContext& c) { return BackButtonUnder(c.Records->Object()); }},
    {"RecordsWatch", Screen::Records,
     [](const CanvasContext& c) -> engine::Button* { return c.Records->WatchButton.Get(); }},
    {"AboutBack", Screen::About,
     [](const CanvasContext& c) { return BackButtonUnder(c.About->Object()); }},
    {"AboutLicenceRow", Screen::About,
     [](const CanvasContext& c) -> engine::Button* { return c.About->LicenceButtons.at(1).Get(); }},
    {"LicenceWindowBack", Screen::LicenceWindow,
     [](const CanvasContext& c) { return BackButtonUnder(LicenceWindow(c)); }},
};

class ButtonTapTest : public TapsFixture,
                      public ::testing::WithParamInterface<std::tuple<ButtonCase, int>> {};

TEST_P(ButtonTapTest, IsOneClickOnTheButtonAndNothingElse) {
    const auto& [button, heldFrames] = GetParam();
    Reach(button.On);
    engine::Button* target = button.Find(Canvas());
    ASSERT_NE(target, nullptr);
    // Checked before the tap so that a disabled or hidden button fails here, not later as a
    // missing click.
    ASSERT_TRUE(target->CanClick());
    int clicks = 0;
    // The subscription lasts as long as this object. It is declared after the counter it refers
    // to, so it is destroyed first.
    const engine::Subscription counting = target->Click.SubscribeScoped([&clicks] { ++clicks; });

    Tap(*target, heldFrames);
    // Gives whatever the tap opens time to appear and to react, so that a late second click or a
    // throw is also counted.
    Seconds(1.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(AllClicks, 1) << "no other element took the tap";
    EXPECT_EQ(Tally.Throws, 0) << "the tap threw a ball";
    // The field can be checked only when there is a game world and its screen is on. This includes
    // MenuStart, where the tap itself starts the game and must neither pick up the new ball nor
    // hide the drag hint.
    if (Startup->InGameWorld() != nullptr && Canvas().InGame->OnOffToggle->IsOn()) {
        EXPECT_EQ(Count<BallInHandTag>(), 0) << "the tap picked up the ball";
        EXPECT_TRUE(TutorialFingerShows()) << "the tap reached the field";
    }
}

// Each button is tapped with the release in the press frame, in the next frame and after five idle
// frames. The 23 buttons make 69 tests, with names such as MenuStartHeldFor0Frames.
INSTANTIATE_TEST_SUITE_P(Screens, ButtonTapTest,
                         ::testing::Combine(::testing::ValuesIn(kButtons),
                                            ::testing::Values(0, 1, 6)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "HeldFor" +
                                    std::to_string(std::get<1>(info.param)) + "Frames";
                         });

// The drag starts where the finger went down, however the frames cut the gesture: a press and
// a move in one frame, or a whole flick in one frame, throw as a press then a move over two.
struct DragCase {
    const char* Name;
    bool MoveWithPress;
    bool ReleaseWithPress;
};

class DragFramesTest : public TapsFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragFramesTest, ThrowsWhereTheFingerWentDown) {
    StartGame();
    const engine::Entity ball = ReadyBall();
    ASSERT_FALSE(ball.IsNull());
    engine::Transform& transform = TransformOf(ball);
    // Copied before the drag, because the transform is a reference that follows the ball once it
    // is thrown.
    const engine::Vector3 start = transform.Position();
    const engine::Vector3 delta(-60.0f, 380.0f, 0.0f);
    const engine::Vector2 from = Runtime.Ui().CanvasToScreen(kDragStart);
    // The finger moves against the throw: for a delta of (-60, 380) it goes 60 right and 380 down
    // on the canvas.
    const engine::Vector2 to = Runtime.Ui().CanvasToScreen(kDragStart - engine::Vector2(delta));

    MouseFrame([&](engine::Input& input) {
        input.MousePressed(from);
        if (GetParam().MoveWithPress) {
            input.MouseMoved(to);
        }
        if (GetParam().ReleaseWithPress) {
            input.MouseReleased(to);
        }
    });
    // A flick is already over after its single frame. Otherwise the move is sent in a frame of its
    // own, and where the press frame already had it, it only repeats the same point.
    if (!GetParam().ReleaseWithPress) {
        MouseFrame([&](engine::Input& input) { input.MouseMoved(to); });
        Frames(5);
        MouseFrame([&](engine::Input& input) { input.MouseReleased(to); });
    }
    ASSERT_EQ(Tally.Throws, 1);
    Seconds(0.5f);
    // The flight is compared at the same 0.5 seconds that were just played, so the two times must
    // change together. A drag measured from any point but the press would give another delta and
    // miss the preview.
    EXPECT_LT(glm::length(transform.Position() - PreviewedFlight(start, delta, 0.5f)), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Frames, DragFramesTest,
                         ::testing::Values(DragCase{"PressThenMove", false, false},
                                           DragCase{"PressAndMoveInOneFrame", true, false},
                                           DragCase{"FlickInOneFrame", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// In a landscape window the screens stand in a portrait column in the middle; the sides beside
// it are field, where a drag throws, until a window's backdrop covers them too.
TEST_F(TapsFixture, TheSidesOfALandscapeWindowAreFieldUnderNoWindow) {
    Runtime.GetRenderer().SetDrawableSize(1920, 1080);
    StartGame();
    // Close to the left edge of a window 1920 wide and halfway up its height of 1080, so well
    // outside the middle column.
    const engine::Vector2 side{40.0f, 540.0f};
    MouseFrame([&](engine::Input& input) { input.MousePressed(side); });
    EXPECT_EQ(Count<BallInHandTag>(), 1) << "a press beside the column picks up the ball";
    MouseFrame([&](engine::Input& input) { input.MouseMoved(side - engine::Vector2(0, 150)); });
    MouseFrame([&](engine::Input& input) { input.MouseReleased(side - engine::Vector2(0, 150)); });
    EXPECT_EQ(Tally.Throws, 1);

    Seconds(1.0f);
    engine::WorldExtensions::NewEntityWith(Game(), GetBattlePassItemRequest{2});
    Seconds(0.6f);
    ASSERT_TRUE(Canvas().InGame->GetBattlePassItemWindow->OnOffToggle->IsOn());
    // Without a ready ball nothing could be picked up anyway, and the checks below would say
    // nothing about the backdrop.
    ASSERT_FALSE(ReadyBall().IsNull());
    MouseFrame([&](engine::Input& input) {
        input.MousePressed(side);
        input.MouseReleased(side);
    });
    // The tally keeps running through the test, so 1 is the earlier throw and means that no new
    // one was added.
    EXPECT_EQ(Tally.Throws, 1) << "the reward window's backdrop covers the sides";
    EXPECT_EQ(Count<BallInHandTag>(), 0);
}

}  // namespace
}  // namespace game
