/*
 * Plays the tutorial hint in a stepped scene and compares snapshots of its two images with
 * expected poses. The fixture builds the hint with its images as children, each test drives it
 * through Show, Hide and whole frames, and Current reads the result back. Time moves only in Step,
 * so a pose belongs to an exact frame count.
 */
#include "game/ui/tutorial_finger.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/game/ui/ui_scene_fixture.h"

namespace game {
namespace {

// What the hint shows at one moment.
struct Pose {
    float LinesAlpha = 0.0f;
    engine::Vector2 LinesSize;
    float FingerAlpha = 0.0f;
    float FingerY = 0.0f;
    float FingerScale = 0.0f;
};

void ExpectNear(const Pose& actual, const Pose& expected) {
    // Absorbs the float error that builds up over many 0.01 s steps.
    constexpr float kTolerance = 1e-2f;
    EXPECT_NEAR(actual.LinesAlpha, expected.LinesAlpha, kTolerance);
    EXPECT_NEAR(actual.LinesSize.x, expected.LinesSize.x, kTolerance);
    EXPECT_NEAR(actual.LinesSize.y, expected.LinesSize.y, kTolerance);
    EXPECT_NEAR(actual.FingerAlpha, expected.FingerAlpha, kTolerance);
    EXPECT_NEAR(actual.FingerY, expected.FingerY, kTolerance);
    EXPECT_NEAR(actual.FingerScale, expected.FingerScale, kTolerance);
}

constexpr float kPull = TutorialFinger::kPull;
constexpr float kWidth = TutorialFinger::kLinesWidth;
// At rest the lines keep their full width but have no height, and both images are transparent.
const Pose kRest{0.0f, {kWidth, 0.0f}, 0.0f, 0.0f, 1.0f};

class TutorialFingerTest : public UiSceneFixture {
protected:
    TutorialFingerTest() {
        engine::SceneObject& object = Element("TutorialFinger");
        Hint = &object.AddComponent<TutorialFinger>();
        // Off the rest pose, as an editor may leave it.
        engine::SceneObject& lines = Element("Lines", {0.0f, 0.0f}, &object);
        Hint->stretchLines = &lines.AddComponent<engine::Image>();
        engine::SceneObject& finger = Element("Finger", {0.0f, 30.0f}, &object);
        Hint->finger = &finger.AddComponent<engine::Image>();
        // Scale 2 and the y of 30 differ from kRest, so a match proves the hint set both itself.
        finger.GetTransform().SetLocalScale(engine::Vector3(2.0f));
    }

    Pose Current() const {
        const auto& linesRect = *Hint->stretchLines->Object().GetComponent<engine::RectTransform>();
        const auto& fingerRect = *Hint->finger->Object().GetComponent<engine::RectTransform>();
        return {Hint->stretchLines->Color.a, linesRect.SizeDelta, Hint->finger->Color.a,
                fingerRect.AnchoredPosition.y, Hint->finger->GetTransform().LocalScale().x};
    }

    // The scene holds the component; the base fixture's destructor destroys the objects.
    TutorialFinger* Hint = nullptr;
};

TEST_F(TutorialFingerTest, OneLoopOfTheGestureLastsOneAndAHalfSeconds) {
    Hint->Show();
    Step(0.5f);
    const Pose halfSecond = Current();
    Step(0.5f);
    ExpectNear(Current(), {1.0f, {kWidth, kPull}, 1.0f, -kPull, 1.0f});
    Step(0.2f);
    ExpectNear(Current(), {0.0f, {kWidth, 0.0f}, 1.0f, -kPull, 1.1f});
    // Runs 29 frames, to 1.49 s, one short of the loop's end, hence the wider tolerance on y.
    Step(0.3f - kFrame);
    EXPECT_NEAR(Current().FingerY, 0.0f, 2.0f);
    EXPECT_NEAR(Current().FingerScale, 1.0f, 1e-3f);
    // 51 frames reach 2.0 s, which is 0.5 s into the second loop.
    Step(kFrame + 0.5f);
    ExpectNear(Current(), halfSecond);
}

TEST_F(TutorialFingerTest, HideStopsTheLoopAndRestsTheImages) {
    Hint->Show();
    Step(0.7f);
    Hint->Hide();
    // A repeated Hide must leave the same rest pose.
    Hint->Hide();
    Step(kFrame);
    ExpectNear(Current(), kRest);
    Step(2.0f);
    ExpectNear(Current(), kRest);
    EXPECT_EQ(Tweens.RunningCount(), 0u);
}

TEST_F(TutorialFingerTest, ShowWhileRunningRestartsFromRest) {
    Hint->Show();
    Step(kFrame);
    const Pose firstFrame = Current();
    Step(0.6f);
    Hint->Show();
    Step(kFrame);
    // Carrying on from 0.61 s instead of restarting would give a different pose.
    ExpectNear(Current(), firstFrame);
    // A count of 2 would mean the first loop still ran beside the new one.
    EXPECT_EQ(Tweens.RunningCount(), 1u);
}

}  // namespace
}  // namespace game
