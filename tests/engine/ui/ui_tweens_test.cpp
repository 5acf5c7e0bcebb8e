/*
 * Runs the UI tween shortcuts on elements of a real scene, with time moved only by explicit Update
 * calls. The fixture registers a TweenManager as a scene service, the shortcuts start tweens on
 * images, labels, rings and rects, and the tests read the targets back. Two tests change or
 * destroy a target while its tween is still running.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class UiTweensTest : public UiFixture {
protected:
    UiTweensTest() { TheScene.SetService<TweenManager>(&Tweens); }
    // The scene belongs to the base class and outlives Tweens, so its pointer to the manager is
    // cleared first.
    ~UiTweensTest() override { TheScene.SetService<TweenManager>(nullptr); }

    TweenManager Tweens;
};

TEST_F(UiTweensTest, ShortcutsReachTheirEndValues) {
    SceneObject& object = Element("e");
    auto& rect = *object.GetComponent<RectTransform>();
    auto& image = object.AddComponent<Image>();
    image.Color = {0.2f, 0.4f, 0.6f, 1.0f};
    SceneObject& ringObject = Element("ring");
    auto& ring = ringObject.AddComponent<CircleShape>();
    UiTweens::Fade(image, 0.0f, 0.5f);
    UiTweens::AnchorPosY(rect, -160.0f, 0.5f);
    UiTweens::Size(rect, {200, 400}, 0.5f);
    UiTweens::FillAmount(ring, -0.25f, 0.5f);
    UiTweens::Thickness(ring, 30.0f, 0.5f);
    Tweens.Update(0.25f);
    EXPECT_GT(image.Color.a, 0.0f);
    EXPECT_LT(image.Color.a, 1.0f);
    // The total is now 0.75 of a 0.5 second tween, so an overshoot must land exactly on the end
    // value.
    Tweens.Update(0.5f);
    EXPECT_EQ(image.Color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(rect.AnchoredPosition, Vector2(0, -160));
    EXPECT_EQ(rect.SizeDelta, Vector2(200, 400));
    EXPECT_FLOAT_EQ(ring.FillAmount, -0.25f);
    EXPECT_FLOAT_EQ(ring.Thickness, 30.0f);
}

TEST_F(UiTweensTest, CharacterColourTweenSurvivesShorterText) {
    auto& label = Element("label").AddComponent<Label>();
    label.SetText("128");
    UiTweens::CharacterColor(label, 2, Color::Black(), 0.2f);
    EXPECT_THROW(UiTweens::CharacterColor(label, 3, Color::Black(), 0.2f), std::out_of_range);
    Tweens.Update(0.1f);
    // The tween still aims at index 2, but "8" has only index 0.
    label.SetText("8");
    Tweens.Update(0.2f);
    EXPECT_EQ(label.GetCharacterColor(0), Color::White());
}

TEST_F(UiTweensTest, TweenEndsSilentlyWithItsTarget) {
    SceneObject& object = Element("e");
    UiTweens::Color(object.AddComponent<Image>(), Color::Black(), 1.0f);
    Tweens.Update(0.1f);
    TheScene.DestroyImmediate(object);
    Tweens.Update(1.0f);
    EXPECT_EQ(Tweens.RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
