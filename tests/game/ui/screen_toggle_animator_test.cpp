/*
 * Checks how a screen's graphics fade once its toggle is turned off, including graphics that join
 * or leave the screen partway. The fixture builds a toggle that starts on, a screen with one image
 * and the animator that links them. Tests turn the toggle off, step through part of kDuration and
 * compare tints.
 */
#include "game/ui/screen_toggle_animator.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "tests/game/ui/ui_scene_fixture.h"

namespace game {
namespace {

// A shown screen with one image under it, faded by its toggle.
class ScreenToggleAnimatorTest : public UiSceneFixture {
protected:
    ScreenToggleAnimatorTest()
        : Switch(Element("Toggle").AddComponent<engine::Toggle>(true)),
          Screen(Element("Screen")),
          First(Element("First", {}, &Screen).AddComponent<engine::Image>()) {
        // It wakes once both are set, as when the content is built.
        engine::SceneObject& holder = Element("Animator");
        holder.SetActive(false);
        auto& animator = holder.AddComponent<ScreenToggleAnimator>();
        animator.OnOffToggle = &Switch;
        animator.Screen = &Screen.GetTransform();
        holder.SetActive(true);
        Step(kFrame);
    }

    // Members are built in this order, and First takes Screen as its parent, so Screen must stay
    // declared above it.
    engine::Toggle& Switch;
    engine::SceneObject& Screen;
    engine::Image& First;
};

TEST_F(ScreenToggleAnimatorTest, GraphicsThatJoinTheScreenMidFadeFadeWithIt) {
    Switch.TurnOff();
    Step(ScreenToggleAnimator::kDuration / 4);
    engine::Image& added = Element("Added", {}, &Screen).AddComponent<engine::Image>();
    engine::SceneObject& moved = Element("Moved");
    engine::Image& movedImage = moved.AddComponent<engine::Image>();
    moved.GetTransform().SetParent(&Screen.GetTransform());
    Step(ScreenToggleAnimator::kDuration / 4);

    // Half the fade has passed, so alpha must lie strictly between its ends; equal tints at 0 or 1
    // would prove little.
    const float alpha = First.Tint().a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_FLOAT_EQ(added.Tint().a, alpha);
    EXPECT_FLOAT_EQ(movedImage.Tint().a, alpha);
}

TEST_F(ScreenToggleAnimatorTest, GraphicsThatLeaveTheScreenMidFadeAreLeftAlone) {
    Switch.TurnOff();
    Step(ScreenToggleAnimator::kDuration / 4);
    const float leftAt = First.Tint().a;
    First.Object().GetTransform().SetParent(&CanvasObject.GetTransform());
    // One frame under the screen lets the running fade meet this image before it is destroyed.
    engine::Image& doomed = Element("Doomed", {}, &Screen).AddComponent<engine::Image>();
    Step(kFrame);
    TheScene.DestroyImmediate(doomed.Object());
    Step(ScreenToggleAnimator::kDuration);

    EXPECT_FLOAT_EQ(First.Tint().a, leftAt);
    EXPECT_FALSE(Screen.ActiveSelf());
}

}  // namespace
}  // namespace game
