// The authored scene built from the real static data in a headless runtime: its references,
// the screens' show and hide, what the cameras see, the out-of-field zone and the ring pulse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/shadow.h"
#include "game/ball/handle_ball_touch_system.h"
#include "game/content/field_framing.h"
#include "game/content/game_content.h"
#include "game/content/game_scene.h"
#include "game/links/mono_entity.h"
#include "game/screens/animate_game_start_system.h"
#include "game/services/settings_provider.h"
#include "game/ui/ball_effect.h"
#include "game/ui/battle_pass.h"
#include "game/ui/finish.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/in_game.h"
#include "game/ui/info_text.h"
#include "game/ui/menu.h"
#include "game/ui/progress_bar.h"
#include "game/ui/screen_point.h"
#include "game/ui/screen_toggle_animator.h"
#include "game/ui/shop_screen.h"
#include "game/ui/tutorial_finger.h"
#include "tests/game/content/built_scene_fixture.h"

namespace game {
namespace {

using engine::Vector3;

// Adds the camera and the expected basket places to the built scene. The base fixture has already
// run one frame, and no entry behaviour runs, so the screens change only when a test works their
// toggles or buttons.
class GameSceneTest : public BuiltSceneFixture {
protected:
    engine::Camera& MainCamera() {
        engine::Camera* camera = engine::Camera::Main(Runtime.GetScene());
        EXPECT_NE(camera, nullptr);
        return *camera;
    }

    // Where the baskets of the data rest: stack x centred on 0, index i at Y(i-1), Z(i-1).
    std::vector<Vector3> BasketRestingPlaces() const {
        return BasketRestingPlaces(Data->GameStaticData);
    }
    // Takes the data as a parameter so that the framing test can ask for the places of other field
    // shapes.
    static std::vector<Vector3> BasketRestingPlaces(const GameStaticData& data) {
        const int stacks = data.StacksCount;
        const float d = data.DistanceBetweenStacks;
        std::vector<Vector3> places;
        for (int stack = 0; stack < stacks; ++stack) {
            // The division is whole-numbered, hence the half step for even counts. Three stacks
            // stand at -d, 0 and d; four would start at -2d + d/2 and stand at -1.5d, -0.5d, 0.5d
            // and 1.5d.
            const float x = d * stack - d * (stacks / 2) + (stacks % 2 == 0 ? d / 2 : 0.0f);
            for (int i = 0; i < data.MaxBasketCountInStack; ++i) {
                // Index 0 lies one step below the origin and index 1 on it, so four baskets take
                // the steps -1, 0, 1 and 2.
                places.emplace_back(x, data.YDistanceBetweenBaskets * (i - 1),
                                    data.ZDistanceBetweenBaskets * (i - 1));
            }
        }
        return places;
    }
};

// Turns references of different types into plain bools, so that they fit in one table.
template <typename T>
bool Alive(const engine::Ref<T>& ref) {
    return static_cast<bool>(ref);
}

TEST_F(GameSceneTest, EveryReferenceOfTheContextAndTheScreensIsSet) {
    const GameSceneContext& c = *Context;
    const CanvasContext& canvas = c.Canvas;
    // The three screens are dereferenced to read their members, so they must be set before the
    // table can be built.
    const Menu& menu = *canvas.Menu;
    const InGame& inGame = *canvas.InGame;
    const Finish& finish = *canvas.Finish;
    const std::vector<std::pair<const char*, bool>> references{
        {"TrajectoryLineRenderer", Alive(c.TrajectoryLineRenderer)},
        {"BrakeLine", Alive(c.BrakeLine)},
        {"trajectory", Alive(c.trajectory)},
        {"Constraint", Alive(c.Constraint)},
        {"BackgroundContainer", Alive(c.BackgroundContainer)},
        {"BallEffect", Alive(c.BallEffect)},
        {"MissThrowsBallContainer", Alive(c.MissThrowsBallContainer)},
        {"PreviewBall", Alive(c.PreviewBall)},
        {"Canvas", Alive(canvas.Canvas)},
        {"Vignette", Alive(canvas.Vignette)},
        {"HighScoreLabel", Alive(canvas.HighScoreLabel)},
        {"CurrentScoreLabel", Alive(canvas.CurrentScoreLabel)},
        {"BattlePass", Alive(canvas.BattlePass)},
        {"CrossesContainer", Alive(canvas.CrossesContainer)},
        {"PlusNumbersContainer", Alive(canvas.PlusNumbersContainer)},
        {"Shop", Alive(canvas.Shop)},
        {"Menu.StartGameLabel", Alive(menu.StartGameLabel)},
        {"Menu.StartGameButton", Alive(menu.StartGameButton)},
        {"Menu.FlashlightToggle", Alive(menu.FlashlightToggle)},
        {"Menu.SoundToggle", Alive(menu.SoundToggle)},
        {"Menu.VibrationToggle", Alive(menu.VibrationToggle)},
        {"Menu.ChallengesButton", Alive(menu.ChallengesButton)},
        {"Menu.LeaderboardsButton", Alive(menu.LeaderboardsButton)},
        {"Menu.ReloadGameButton", Alive(menu.ReloadGameButton)},
        {"Menu.ShopButton", Alive(menu.ShopButton)},
        {"Menu.OnOffToggle", Alive(menu.OnOffToggle)},
        {"InGame.Score", Alive(inGame.Score)},
        {"InGame.BallNumber", Alive(inGame.BallNumber)},
        {"InGame.NextBallNumber", Alive(inGame.NextBallNumber)},
        {"InGame.InfoText", Alive(inGame.InfoText) && Alive(inGame.InfoText->label)},
        {"InGame.ProgressBar", Alive(inGame.ProgressBar)},
        {"InGame.Pause", Alive(inGame.Pause)},
        {"InGame.BonusLabel", Alive(inGame.BonusLabel)},
        {"InGame.BonusLeftTimeLabel", Alive(inGame.BonusLeftTimeLabel)},
        {"InGame.MissThrowsLabel", Alive(inGame.MissThrowsLabel)},
        {"InGame.MissThrowsCountLabel", Alive(inGame.MissThrowsCountLabel)},
        {"InGame.MissThrowsTimerLabel", Alive(inGame.MissThrowsTimerLabel)},
        {"InGame.MissThrowsBallImage", Alive(inGame.MissThrowsBallImage)},
        {"InGame.TutorialFinger", Alive(inGame.TutorialFinger) &&
                                      Alive(inGame.TutorialFinger->finger) &&
                                      Alive(inGame.TutorialFinger->stretchLines)},
        {"InGame.GetBattlePassItemWindow", Alive(inGame.GetBattlePassItemWindow)},
        {"InGame.ShowADButton", Alive(inGame.ShowADButton)},
        {"InGame.ShowADAnimationToggle", Alive(inGame.ShowADAnimationToggle)},
        {"InGame.OnOffToggle", Alive(inGame.OnOffToggle)},
        {"Finish.WithADScoreLabel", Alive(finish.WithADScoreLabel)},
        {"Finish.Progress", Alive(finish.Progress)},
        {"Finish.ContinueButton", Alive(finish.ContinueButton)},
        {"Finish.NoThanksButton", Alive(finish.NoThanksButton)},
        {"Finish.WithoutADScoreLabel", Alive(finish.WithoutADScoreLabel)},
        {"Finish.WithoutADContinueButton", Alive(finish.WithoutADContinueButton)},
        {"Finish.WithADOnOffToggle", Alive(finish.WithADOnOffToggle)},
        {"Finish.WithoutADOnOffToggle", Alive(finish.WithoutADOnOffToggle)},
    };
    // Checked in a loop with EXPECT, so one run names all the references that are missing and not
    // just the first.
    for (const auto& [name, alive] : references) {
        EXPECT_TRUE(alive) << name;
    }
}

TEST_F(GameSceneTest, TheHoldersOfTheRewardWindowTheShopAndTheBarsAreComplete) {
    const GetBattlePassItemWindow& window = *Canvas().InGame->GetBattlePassItemWindow;
    EXPECT_TRUE(window.YouHaveReachedLabel && window.YouGetLabel && window.NumberLabel &&
                window.Rays && window.OkButton && window.EquipButton && window.Preview &&
                window.OnOffToggle);
    EXPECT_NE(window.EquipButton->Object().GetComponent<engine::Shadow>(), nullptr);

    const Shop& shop = *Canvas().Shop;
    ASSERT_TRUE(shop.ThemesContainer && shop.ShopAssetsWindow && shop.ShowAssetsWindowToggle);
    EXPECT_TRUE(shop.ThemeLabel && shop.BackImage && shop.ThemesLibrary != nullptr);
    // An ASSERT, because the loop below uses one index for both the cards and the themes.
    ASSERT_EQ(shop.ThemesContainer->ChildCount(), Data->ThemesLibrary.Count());
    for (int i = 0; i < Data->ThemesLibrary.Count(); ++i) {
        const auto* card = shop.ThemesContainer->GetChild(i).Object().GetComponent<ShopTheme>();
        ASSERT_NE(card, nullptr) << "card " << i;
        EXPECT_TRUE(card->Button && card->NameLabel && card->Locker) << "card " << i;
        // The cards must stand in the library's order, as the index is what pairs a card with its
        // theme.
        EXPECT_EQ(card->NameLabel->Text(), Data->ThemesLibrary[i].Name);
    }
    const ShopAssetsWindow& assets = *shop.ShopAssetsWindow;
    EXPECT_TRUE(assets.ThemeNameLabel && assets.BackButton && assets.BackImage);
    for (const auto& row : assets.Assets) {
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->NameLabel && row->Toggle && row->Image);
    }

    const ProgressBar& bar = *Canvas().InGame->ProgressBar;
    EXPECT_TRUE(bar.CurrentNumberBackground && bar.NextNumberBackground && bar.currentNumber &&
                bar.nextNumber && bar.throwsCount && bar.progressBarPointPrefab &&
                bar.ThemesLibrary != nullptr);
}

TEST_F(GameSceneTest, TheRewardTrackHoldsOneItemPerPowerOfTwoAndOneOtherChild) {
    const BattlePass& track = *Canvas().BattlePass;
    const engine::Transform& line = track.Line->GetTransform();
    int items = 0;
    for (int i = 0; i < line.ChildCount(); ++i) {
        items += line.GetChild(i).Object().GetComponent<BattlePassItem>() != nullptr ? 1 : 0;
    }
    // 2, 4, ... 4096 in the themes file.
    EXPECT_EQ(items, 12);
    // The extra child comes first in the line, which is why the next test counts items from child
    // 1.
    EXPECT_EQ(line.ChildCount(), items + 1);
}

TEST_F(GameSceneTest, TheRewardTrackItemsAreOneStepApartOnceTheMenuShows) {
    // The items get their places once the menu is on and a frame has run.
    Canvas().Menu->OnOffToggle->TurnOn();
    Step(kFrame);
    const engine::Transform& line = Canvas().BattlePass->Line->GetTransform();
    // Child 2 is read below, so at least three children are needed.
    ASSERT_GT(line.ChildCount(), 2);
    const auto x = [&line](int child) {
        return line.GetChild(child)
            .Object()
            .GetComponent<engine::RectTransform>()
            ->AnchoredPosition.x;
    };
    EXPECT_FLOAT_EQ(x(1), 0.0f);
    EXPECT_FLOAT_EQ(x(2) - x(1), 250.0f);
    // Child 1 is at 0, so the last of n children is n - 2 steps along: with 13 children that is
    // 250 * 11 = 2750.
    EXPECT_FLOAT_EQ(x(line.ChildCount() - 1), 250.0f * static_cast<float>(line.ChildCount() - 2));
}

// A toggle together with the object it shows and hides. Both are functions of the canvas, so the
// table can be made without a scene and looked up in the one under test.
struct Switchable {
    const char* Name;
    std::function<engine::Toggle&(const CanvasContext&)> Toggle;
    std::function<engine::SceneObject&(const CanvasContext&)> Screen;
};

std::vector<Switchable> Switchables() {
    return {
        {"menu", [](const CanvasContext& c) -> engine::Toggle& { return *c.Menu->OnOffToggle; },
         [](const CanvasContext& c) -> engine::SceneObject& { return c.Menu->Object(); }},
        {"in game",
         [](const CanvasContext& c) -> engine::Toggle& { return *c.InGame->OnOffToggle; },
         [](const CanvasContext& c) -> engine::SceneObject& { return c.InGame->Object(); }},
        {"finish with offer",
         [](const CanvasContext& c) -> engine::Toggle& { return *c.Finish->WithADOnOffToggle; },
         [](const CanvasContext& c) -> engine::SceneObject& {
             // The context holds no reference to this panel itself, so it is reached from its
             // button, two levels up. Moving the button in the hierarchy would break this.
             return *c.Finish->ContinueButton->Object().ParentObject()->ParentObject();
         }},
        {"finish without offer",
         [](const CanvasContext& c) -> engine::Toggle& { return *c.Finish->WithoutADOnOffToggle; },
         [](const CanvasContext& c) -> engine::SceneObject& {
             // Found from its button in the same way as the panel with the offer.
             return *c.Finish->WithoutADContinueButton->Object().ParentObject()->ParentObject();
         }},
        {"reward window",
         [](const CanvasContext& c) -> engine::Toggle& {
             return *c.InGame->GetBattlePassItemWindow->OnOffToggle;
         },
         [](const CanvasContext& c) -> engine::SceneObject& {
             return c.InGame->GetBattlePassItemWindow->Object();
         }},
        {"shop assets window",
         [](const CanvasContext& c) -> engine::Toggle& { return *c.Shop->ShowAssetsWindowToggle; },
         [](const CanvasContext& c) -> engine::SceneObject& {
             return c.Shop->ShopAssetsWindow->Object();
         }},
    };
}

TEST_F(GameSceneTest, EveryScreenStartsHiddenAndFollowsItsToggle) {
    for (const Switchable& each : Switchables()) {
        SCOPED_TRACE(each.Name);
        engine::Toggle& toggle = each.Toggle(Canvas());
        engine::SceneObject& screen = each.Screen(Canvas());
        // No toggle of this table has been turned on for this screen yet, so this is the state the
        // scene was built in.
        EXPECT_FALSE(screen.ActiveSelf());

        toggle.TurnOn();
        // The object must be active at once, before a frame runs; only its look is animated.
        EXPECT_TRUE(screen.ActiveSelf());
        // The small extra covers rounding in the frame steps, so the animation is surely over.
        Step(ScreenToggleAnimator::kDuration + 0.05f);
        // A screen inside a parent that is off cannot be active in the hierarchy, whatever its own
        // toggle says. In that case its own state, checked above, is enough.
        EXPECT_TRUE(screen.ActiveInHierarchy() || !screen.ParentObject()->ActiveInHierarchy());
        EXPECT_FLOAT_EQ(screen.GetTransform().LocalScale().x, 1.0f);

        toggle.TurnOff();
        // Half-way through hiding the object must still be active, or the animation would be cut
        // off, and already smaller than full size.
        Step(ScreenToggleAnimator::kDuration / 2);
        EXPECT_TRUE(screen.ActiveSelf()) << "hiding is animated";
        EXPECT_LT(screen.GetTransform().LocalScale().x, 1.0f);
        // One and a half durations after turning off, the hiding is over and the object is
        // switched off.
        Step(ScreenToggleAnimator::kDuration);
        EXPECT_FALSE(screen.ActiveSelf());
    }
}

TEST_F(GameSceneTest, ShowingAScreenWhileItHidesKeepsItShownAndOpaque) {
    engine::Toggle& toggle = *Canvas().Menu->OnOffToggle;
    engine::SceneObject& menu = Canvas().Menu->Object();
    toggle.TurnOn();
    Step(0.5f);
    toggle.TurnOff();
    Step(ScreenToggleAnimator::kDuration / 2);
    // Turned on again in the middle of hiding. If the old animation ran on, its end would switch
    // the menu off and leave it faded.
    toggle.TurnOn();
    Step(0.5f);
    EXPECT_TRUE(menu.ActiveSelf());
    // The drawn colour includes the fade of the screen, the label's own colour does not; equal
    // alphas mean that no fade is left.
    EXPECT_FLOAT_EQ(Canvas().Menu->StartGameLabel->DrawColor().a,
                    Canvas().Menu->StartGameLabel->Color.a);
}

TEST_F(GameSceneTest, AHiddenScreenIsFullyTransparentWhileItFadesOut) {
    engine::Toggle& toggle = *Canvas().InGame->OnOffToggle;
    engine::Label& score = *Canvas().InGame->Score;
    toggle.TurnOn();
    Step(0.5f);
    EXPECT_FLOAT_EQ(score.DrawColor().a, score.Color.a);
    toggle.TurnOff();
    // Sampled in the middle of the fade, where the drawn alpha must lie strictly between nothing
    // and the label's own. A screen that vanished at once or did not fade would fail one of the
    // two checks.
    Step(ScreenToggleAnimator::kDuration / 2);
    EXPECT_GT(score.DrawColor().a, 0.0f);
    EXPECT_LT(score.DrawColor().a, score.Color.a);
}

TEST_F(GameSceneTest, TheShopButtonOpensTheShopAndItsCloseButtonClosesIt) {
    engine::SceneObject& shop = Canvas().Shop->Object();
    // The shop is opened from the menu, so the menu is shown first and given time to settle.
    Canvas().Menu->OnOffToggle->TurnOn();
    Step(0.5f);
    ASSERT_FALSE(shop.ActiveSelf());
    Canvas().Menu->ShopButton->Click.Invoke();
    Step(0.5f);
    EXPECT_TRUE(shop.ActiveSelf());

    // No reference leads to the close button, so it is looked up by the name of its object.
    // Renaming that object in the scene makes this lookup fail.
    engine::Button* close = nullptr;
    for (engine::Button* button : shop.GetComponentsInChildren<engine::Button>()) {
        if (button->Object().Name() == "Close Button") {
            close = button;
        }
    }
    ASSERT_NE(close, nullptr);
    // Closing is animated like the other screens, so the shop is inactive only after the wait
    // below.
    close->Click.Invoke();
    Step(0.5f);
    EXPECT_FALSE(shop.ActiveSelf());
}

TEST_F(GameSceneTest, TheRewardWindowClosesWithItsOkButton) {
    const GetBattlePassItemWindow& window = *Canvas().InGame->GetBattlePassItemWindow;
    window.OnOffToggle->TurnOn();
    // No frame is stepped after the click: the toggle must turn off within the click itself.
    window.OkButton->Click.Invoke();
    EXPECT_FALSE(window.OnOffToggle->IsOn());
}

// The size of the window in pixels.
struct ScreenSize {
    int Width;
    int Height;
};

TEST_F(GameSceneTest, EveryBasketPlaceAndBallSpotIsInsideTheMainCameraView) {
    const GameStaticData& data = Data->GameStaticData;
    // The basket places plus the throwing spot, the waiting ball beside it and the ball shown in
    // the menu.
    std::vector<Vector3> spots = BasketRestingPlaces();
    spots.push_back(data.DefaultBallSpawnPosition);
    spots.push_back(data.DefaultBallSpawnPosition + data.SecondBallOffset);
    spots.push_back(data.MenuBallPreviewPosition);
    for (const ScreenSize size : {ScreenSize{1080, 1920}, ScreenSize{750, 1334}}) {
        // Set before projecting, as the camera's pixels follow the drawable size. At 1080x1920 a
        // spot must fall between 54 and 1026 across and between 96 and 1824 up.
        Runtime.GetRenderer().SetDrawableSize(size.Width, size.Height);
        for (const Vector3& spot : spots) {
            const Vector3 pixel = MainCamera().WorldToScreenPoint(spot);
            SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height) + " at (" +
                         std::to_string(spot.x) + ", " + std::to_string(spot.y) + ", " +
                         std::to_string(spot.z) + ")");
            // The z of a screen point is the depth in front of the camera. It is checked too
            // because a point behind the camera can also project to x and y inside the screen.
            EXPECT_GT(pixel.z, 0.0f);
            // A margin of a twentieth of the screen, so the whole basket or ball shows.
            EXPECT_GT(pixel.x, 0.05f * size.Width);
            EXPECT_LT(pixel.x, 0.95f * size.Width);
            EXPECT_GT(pixel.y, 0.05f * size.Height);
            EXPECT_LT(pixel.y, 0.95f * size.Height);
        }
    }
}

// A wider or taller field is seen from farther back: every basket place of each shape keeps the
// view's margin and comes no higher on the screen than the shipped field's top, under the
// counters; the shipped field and smaller ones are seen from where the shipped one is.
TEST_F(GameSceneTest, TheCameraFramesEveryShapeOfField) {
    engine::Transform& camera = MainCamera().GetTransform();
    const engine::Vector2 screen = MainCamera().ScreenSize();
    // Measured before the camera is moved below, so it stands for the shipped field seen from the
    // shipped place.
    float shippedTop = 0.0f;
    for (const Vector3& place : BasketRestingPlaces()) {
        shippedTop = std::max(shippedTop, MainCamera().WorldToScreenPoint(place).y);
    }
    // A field size, and whether the camera must leave its usual place to frame it.
    struct Shape {
        int Stacks;
        int BasketsInStack;
        bool Farther;
    };
    for (const Shape shape :
         {Shape{3, 4, false}, Shape{1, 1, false}, Shape{2, 3, false}, Shape{6, 4, true},
          Shape{9, 4, true}, Shape{3, 10, true}, Shape{10, 10, true}}) {
        SCOPED_TRACE(std::to_string(shape.Stacks) + "x" + std::to_string(shape.BasketsInStack));
        // A copy, so that the changed counts do not reach the data the scene was built from.
        GameStaticData data = Data->GameStaticData;
        data.StacksCount = shape.Stacks;
        data.MaxBasketCountInStack = shape.BasketsInStack;
        const Vector3 position = FramingCameraPosition(data);
        // Works both ways: a large field must move the camera and a small one must leave it
        // exactly where it is.
        EXPECT_EQ(position != GameSceneLayout::kCameraPosition, shape.Farther);
        camera.SetPosition(position);
        // The places follow the shape's own counts. A field of 10 by 10 gives 100 of them, with x
        // running from -4.5 to 4.5 stack distances.
        for (const Vector3& place : BasketRestingPlaces(data)) {
            const Vector3 pixel = MainCamera().WorldToScreenPoint(place);
            EXPECT_GT(pixel.x, 0.05f * screen.x);
            EXPECT_LT(pixel.x, 0.95f * screen.x);
            EXPECT_GT(pixel.y, 0.05f * screen.y);
            // One pixel of slack for rounding, since the shipped shape is compared with its own
            // top.
            EXPECT_LE(pixel.y, shippedTop + 1.0f);
        }
    }
}

TEST_F(GameSceneTest, TheThrowingSpotIsInTheLowerPartAndThePreviewBallNearTheMiddle) {
    const GameStaticData& data = Data->GameStaticData;
    const engine::Vector2 screen = MainCamera().ScreenSize();
    // Screen y grows upwards from the bottom edge, so a small share of the height means low on the
    // screen.
    const float spawn = MainCamera().WorldToScreenPoint(data.DefaultBallSpawnPosition).y / screen.y;
    const float preview =
        MainCamera().WorldToScreenPoint(data.MenuBallPreviewPosition).y / screen.y;
    EXPECT_LT(spawn, 0.3f);
    // Between 0.38 and 0.62 of the height.
    EXPECT_NEAR(preview, 0.5f, 0.12f);
    for (const Vector3& place : BasketRestingPlaces()) {
        // No basket place may be as low on the screen as the ball waiting to be thrown.
        EXPECT_GT(MainCamera().WorldToScreenPoint(place).y / screen.y, spawn);
    }
}

// The canvas keeps its width and the 3D view its height when the window's shape changes: the
// ball's numbers and the drag hint follow the ball on a phone's taller screen too.
TEST_F(GameSceneTest, TheBallNumbersAndTheDragHintStayByTheBallsAtEveryWindowShape) {
    const GameStaticData& data = Data->GameStaticData;
    Canvas().InGame->OnOffToggle->TurnOn();
    // The middle size is the taller shape, about 2.16 times as high as wide; the other two share
    // 16:9, where only the scale differs.
    for (const ScreenSize size :
         {ScreenSize{540, 960}, ScreenSize{780, 1688}, ScreenSize{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
        Runtime.GetRenderer().SetDrawableSize(size.Width, size.Height);
        // The canvas takes the new size within the frame, the elements follow in the next.
        Step(2.0f * kFrame);
        // Gives the pixel at the centre of a canvas element: the middle of its rectangle, put
        // through its layout matrix into canvas units and then scaled to the window.
        const auto onScreen = [&](const engine::Transform& element) {
            const engine::UiLayout layout = engine::LayoutOf(element.Object());
            return Runtime.Ui().CanvasToScreen(
                engine::Vector2(layout.Matrix * engine::Vector4(layout.Rect.Center(), 0, 1)));
        };
        // Making a Vector2 of the projected point drops its depth.
        const engine::Vector2 ball(MainCamera().WorldToScreenPoint(data.DefaultBallSpawnPosition));
        const engine::Vector2 next(
            MainCamera().WorldToScreenPoint(data.DefaultBallSpawnPosition + data.SecondBallOffset));
        const engine::Vector2 hint = onScreen(Canvas().InGame->TutorialFinger->GetTransform());
        // The slack grows with the window: at 780x1688 it is about 17 pixels in height and 39 in
        // width.
        EXPECT_NEAR(hint.y, ball.y, 0.01f * size.Height) << "the finger goes down on the ball";
        EXPECT_NEAR(hint.x, ball.x, 0.05f * size.Width);
        const engine::Vector2 number = onScreen(Canvas().InGame->BallNumber->GetTransform());
        EXPECT_NEAR(number.y, ball.y, 0.04f * size.Height);
        // The number stands to the left of the ball to be thrown, and the next ball's number to
        // the right of that ball, so the two cannot be taken for each other.
        EXPECT_LT(number.x, ball.x);
        const engine::Vector2 nextNumber =
            onScreen(Canvas().InGame->NextBallNumber->GetTransform());
        EXPECT_NEAR(nextNumber.y, next.y, 0.04f * size.Height);
        EXPECT_GT(nextNumber.x, next.x);
        EXPECT_LT(nextNumber.x, 0.95f * size.Width) << "inside the window";
    }
}

TEST_F(GameSceneTest, TheMainCameraLooksWithSeventyDegreesAndSkipsTheMissThrowBall) {
    engine::Camera& main = MainCamera();
    EXPECT_FLOAT_EQ(main.FieldOfView, 70.0f);
    const int layer =
        Runtime.GetScene().GetLayers().IndexOf(GameSceneContext::kMissThrowsBallLayer);
    // An unknown layer would give a negative index, from which no meaningful mask can be made.
    ASSERT_GE(layer, 0);
    // The layer's bit must be clear in the culling mask, or the ball of the miss counter would
    // also appear in the main view.
    EXPECT_EQ(main.CullingMask & engine::Layers::Mask(layer), 0u);
}

TEST_F(GameSceneTest, TheMissThrowCameraDrawsOnlyItsBallOverTheMainViewWhileInGame) {
    // The second camera has no reference in the context. It is found as the camera on a root
    // object that is not the main one, so another such camera at the root would make the search
    // ambiguous.
    engine::Camera* small = nullptr;
    for (engine::SceneObject* root : Runtime.GetScene().RootObjects()) {
        if (auto* camera = root->GetComponent<engine::Camera>();
            camera != nullptr && !camera->IsMain) {
            small = camera;
        }
    }
    ASSERT_NE(small, nullptr);
    const int layer =
        Runtime.GetScene().GetLayers().IndexOf(GameSceneContext::kMissThrowsBallLayer);
    // Equal and not merely containing the bit: this camera may draw nothing but the ball's layer.
    EXPECT_EQ(small->CullingMask, engine::Layers::Mask(layer));
    // The higher depth puts it after the main camera, and clearing only the depth buffer keeps the
    // picture already drawn, so the ball appears on top of it.
    EXPECT_GT(small->Depth, MainCamera().Depth);
    EXPECT_TRUE(small->ClearDepthOnly);
    EXPECT_FALSE(small->IsEnabled()) << "no miss counter is shown before a game";

    Canvas().InGame->OnOffToggle->TurnOn();
    Step(0.5f);
    // The camera follows the in-game screen: it was off before the toggle and must be on once the
    // screen is shown.
    EXPECT_TRUE(small->IsEnabled());
    // The viewport lies on the ball image of the counter, in the upper left of the screen.
    EXPECT_LT(small->Viewport.X, 0.2f);
    // The viewport is given in shares of the screen with y counted from the bottom, so a value
    // above 0.6 is in the upper part.
    EXPECT_GT(small->Viewport.Y, 0.6f);
    EXPECT_GT(small->Viewport.Width, 0.0f);
    ASSERT_GT(Context->MissThrowsBallContainer->ChildCount(), 0);
    // The ball itself must be on the layer; on another one this camera would not draw it, and the
    // counter would look empty.
    EXPECT_EQ(Context->MissThrowsBallContainer->GetChild(0).Object().Layer(), layer);
}

TEST_F(GameSceneTest, TheOutOfFieldZoneIsATriggerBelowTheWholeField) {
    MonoEntity& constraint = *Context->Constraint;
    auto* zone = constraint.Object().GetComponent<engine::BoxCollider>();
    ASSERT_NE(zone, nullptr);
    // As a trigger the zone reports the ball without stopping it.
    EXPECT_TRUE(zone->IsTrigger());
    // The collider's centre is local to its object, so it is brought into world space to be
    // compared with the spots.
    const Vector3 centre = constraint.GetTransform().TransformPoint(zone->Center());
    const Vector3 half = zone->Size() * 0.5f;
    const GameStaticData& data = Data->GameStaticData;
    // The places a ball can start from or a basket can stand on, both balls included.
    std::vector<Vector3> field = BasketRestingPlaces();
    field.push_back(data.DefaultBallSpawnPosition);
    field.push_back(data.DefaultBallSpawnPosition + data.SecondBallOffset);
    for (const Vector3& spot : field) {
        // A basket is about a unit and a half tall; a ball there must not touch the zone.
        EXPECT_LT(centre.y + half.y, spot.y - 1.5f);
        // Seen from above, each spot must lie within the zone, so that a ball dropping straight
        // down from it meets the zone.
        EXPECT_LT(std::abs(spot.x - centre.x), half.x);
        EXPECT_LT(std::abs(spot.z - centre.z), half.z);
    }
}

// Every object under `root`, parents first: the order in which the canvas draws them.
void CollectDrawOrder(const engine::SceneObject& root,
                      std::vector<const engine::SceneObject*>& order) {
    // Added before its children, so a parent always has a lower place than what it contains.
    order.push_back(&root);
    const engine::Transform& transform = root.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        // Children are visited in sibling order, so a later sibling with its whole subtree comes
        // after an earlier one and is drawn over it.
        CollectDrawOrder(transform.GetChild(i).Object(), order);
    }
}

TEST_F(GameSceneTest, TheRewardWindowIsDrawnOverTheMarksOnTheField) {
    std::vector<const engine::SceneObject*> order;
    CollectDrawOrder(Canvas().Canvas->Object(), order);
    // The place in the draw order as a number. An object not found would get the length of the
    // list, which is higher than any real place.
    const auto place = [&order](const engine::SceneObject& object) {
        return std::find(order.begin(), order.end(), &object) - order.begin();
    };
    const auto window = place(Canvas().InGame->GetBattlePassItemWindow->Object());
    // Comparing the containers is enough for the marks added in play only as long as the window
    // comes after the container's whole subtree, which sibling order ensures.
    EXPECT_LT(place(Canvas().PlusNumbersContainer->Object()), window);
    EXPECT_LT(place(Canvas().CrossesContainer->Object()), window);
}

TEST_F(GameSceneTest, APlusNumberPlacedAtAScreenPointShowsThere) {
    Runtime.GetRenderer().SetDrawableSize(750, 1334);
    // The numbers float over the field while the in-game screen shows.
    Canvas().InGame->OnOffToggle->TurnOn();
    Step(ScreenToggleAnimator::kDuration + 0.05f);
    engine::SceneObject& plus = Runtime.GetScene().Instantiate(
        *Data->PrefabsLibrary.PlusNumber, Canvas().PlusNumbersContainer->GetTransform());
    auto& rect = *plus.GetComponent<engine::RectTransform>();
    // Both anchors go to the container's lower left corner, so the anchored position is an offset
    // from that corner.
    rect.AnchorMin = rect.AnchorMax = engine::Vector2(0.0f);
    // One frame lets the layout settle before the position is worked out, and another after it
    // lets the new position reach the layout that is read below.
    Step(kFrame);
    rect.AnchoredPosition =
        AnchoredPositionAt(*Canvas().PlusNumbersContainer, {300.0f, 500.0f, 0.0f});
    Step(kFrame);
    const engine::UiLayout layout = engine::LayoutOf(plus);
    const engine::Vector4 centre = layout.Matrix * engine::Vector4(layout.Rect.Center(), 0, 1);
    // Pixels per canvas unit. The centre times this must give back the asked-for 300 and 500
    // within half a pixel.
    const float scale = Canvas().Canvas->Scale();
    EXPECT_NEAR(centre.x * scale, 300.0f, 0.5f);
    EXPECT_NEAR(centre.y * scale, 500.0f, 0.5f);
}

TEST_F(GameSceneTest, TheBrakeLineWaitsBelowTheView) {
    const Vector3 rest = Context->BrakeLine->Position();
    // A y below 0 is under the bottom edge of the screen, so the line is out of sight until a game
    // starts.
    EXPECT_LT(MainCamera().WorldToScreenPoint(rest).y, 0.0f);
}

// In play the line runs under the baskets, clear of the window's bottom edge, also while the
// camera widens its view for aiming: right at the edge it showed as a thin band there.
TEST_F(GameSceneTest, InPlayTheBrakeLineRunsUnderTheBasketsClearOfTheBottomEdge) {
    Vector3 line = Context->BrakeLine->Position();
    // Only the height changes; x and z stay as they are at rest. The height comes from the system
    // that raises the line, so a change there is tested here too.
    line.y = AnimateGameStartSystem::kBrakeLineY;
    // Starts at the top of the screen and is lowered to the lowest projected basket. It is
    // measured once, before the loop changes the field of view.
    float lowestBasket = MainCamera().ScreenSize().y;
    for (const Vector3& place : BasketRestingPlaces()) {
        lowestBasket = std::min(lowestBasket, MainCamera().WorldToScreenPoint(place).y);
    }
    for (const float fieldOfView :
         {HandleBallTouchSystem::kRestingFieldOfView, HandleBallTouchSystem::kAimingFieldOfView}) {
        SCOPED_TRACE(fieldOfView);
        MainCamera().FieldOfView = fieldOfView;
        const float height = MainCamera().WorldToScreenPoint(line).y;
        // At least a tenth of the screen's height above the bottom edge, in both views.
        EXPECT_GT(height, 0.1f * MainCamera().ScreenSize().y);
        EXPECT_LT(height, lowestBasket);
    }
}

// The parts of a ring that the throw pulse changes, read at one moment so that moments can be
// compared.
struct RingState {
    float Y;
    float Scale;
    float Alpha;
};

RingState StateOf(const engine::Transform& ring) {
    auto* renderer = ring.Object().GetComponent<engine::MeshRenderer>();
    // The alpha is read from the renderer's own material instance, where the fade is applied, and
    // x stands for the scale as a whole.
    return {ring.LocalPosition().y, ring.LocalScale().x, renderer->Instance()->Color.a};
}

TEST_F(GameSceneTest, TheThrowPulseRaisesAndFadesTheRingsAndPutsThemBack) {
    BallEffect& effect = *Context->BallEffect;
    // Taken before the first pulse. At rest the small ring is there but fully transparent, so only
    // its alpha hides it.
    const RingState smallRest = StateOf(*effect.SmallRing);
    const RingState largeRest = StateOf(*effect.LargeRing);
    EXPECT_FLOAT_EQ(smallRest.Scale, BallEffect::kSmallRestScale);
    EXPECT_FLOAT_EQ(largeRest.Scale, BallEffect::kLargeRestScale);
    EXPECT_FLOAT_EQ(smallRest.Alpha, 0.0f);

    effect.Show();
    // Stops while the pulse is under way: the rings must be off their resting places and the small
    // one's alpha already below its flash value but not yet gone.
    Step(0.15f);
    const RingState smallMid = StateOf(*effect.SmallRing);
    const RingState largeMid = StateOf(*effect.LargeRing);
    EXPECT_GT(smallMid.Y, smallRest.Y);
    EXPECT_GT(largeMid.Y - largeRest.Y, smallMid.Y - smallRest.Y) << "the large ring rises more";
    EXPECT_GT(smallMid.Alpha, 0.0f);
    EXPECT_LT(smallMid.Alpha, BallEffect::kFlashAlpha);
    EXPECT_GT(largeMid.Scale, BallEffect::kLargeRestScale);

    // Brings the time since Show to about 0.45 seconds, by when the pulse must have ended exactly
    // where it began.
    Step(0.3f);
    const RingState smallEnd = StateOf(*effect.SmallRing);
    EXPECT_FLOAT_EQ(smallEnd.Y, smallRest.Y);
    EXPECT_FLOAT_EQ(smallEnd.Scale, BallEffect::kSmallRestScale);
    EXPECT_FLOAT_EQ(StateOf(*effect.LargeRing).Scale, BallEffect::kLargeRestScale);
    EXPECT_FLOAT_EQ(smallEnd.Alpha, 0.0f);
}

TEST_F(GameSceneTest, QuickThrowsNeverLeaveTheRingsRaised) {
    BallEffect& effect = *Context->BallEffect;
    const float rest = effect.LargeRing->LocalPosition().y;
    // A new pulse starts every 0.1 seconds, while the one before still has the ring raised. If a
    // pulse took the ring's current height for its resting one, the ring would end higher after
    // each throw.
    for (int i = 0; i < 4; ++i) {
        effect.Show();
        Step(0.1f);
    }
    // Lets the last pulse run out, after which the ring must be at the height read before the
    // first.
    Step(0.5f);
    EXPECT_FLOAT_EQ(effect.LargeRing->LocalPosition().y, rest);
}

}  // namespace
}  // namespace game
