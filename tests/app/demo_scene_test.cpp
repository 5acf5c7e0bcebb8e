/*
 * Plays the demo scene in steps of 1/120 s and checks the ball counts, the label and the framing
 * of the camera. StepFrames hands input to the runtime before each step, ClickAt builds a press
 * and a release on top of it, and ButtonCentre supplies the screen point to aim at. The scene's
 * counters are then read straight from Demo.
 */
#include "app/demo_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

class DemoSceneTest : public ::testing::Test {
protected:
    // The same input is applied in each of the frames, so a press or a release has to be passed
    // with a count of 1, as ClickAt does, or it would be repeated.
    void StepFrames(int frames, const engine::InputFrame& input = {}) {
        for (int i = 0; i < frames; ++i) {
            Runtime.GetInput().BeginFrame();
            Runtime.GetInput().ApplyFrame(input);
            Runtime.Step(kFrame);
        }
    }

    void ClickAt(engine::Vector2 at) {
        engine::InputFrame press;
        press.PointerDown = true;
        press.PointerHeld = true;
        press.PointerPosition = at;
        engine::InputFrame release;
        release.PointerUp = true;
        release.PointerPosition = at;
        StepFrames(1, press);
        StepFrames(1, release);
    }

    engine::Vector2 ButtonCentre() {
        const auto* rect = Demo.DropButton().Object().GetComponent<engine::RectTransform>();
        return Runtime.Ui().CanvasToScreen(rect->CanvasRect().Center());
    }

    engine::EngineRuntime Runtime;
    // Declared after Runtime because it is built on it; members are destroyed in reverse, so the
    // scene goes first.
    DemoScene Demo{Runtime};
};

TEST_F(DemoSceneTest, BallsDropThroughTheRingAndTheLabelCountsThem) {
    EXPECT_EQ(Demo.CountLabel().Text(), "Balls through the ring: 0");

    StepFrames(4 * 120);

    EXPECT_GE(Demo.BallsThrough(), 1);
    EXPECT_LT(Demo.BallsThrough(), Demo.BallCount()) << "some balls should bounce off the rim";
    EXPECT_EQ(Demo.CountLabel().Text(),
              "Balls through the ring: " + std::to_string(Demo.BallsThrough()));
}

TEST_F(DemoSceneTest, ClickingTheButtonDropsABallThatGoesThrough) {
    StepFrames(4 * 120);
    const int balls = Demo.BallCount();
    const int through = Demo.BallsThrough();

    ClickAt(ButtonCentre());
    EXPECT_EQ(Demo.BallCount(), balls + 1);
    ClickAt({ButtonCentre().x, 960.0f});
    EXPECT_EQ(Demo.BallCount(), balls + 1) << "a click away from the button drops nothing";

    // The cycle of drop points comes back to the middle of the ring after five balls.
    for (int i = 0; i < 4; ++i) {
        // A second passes before each click. With the first click on the button these four make
        // the five balls counted below.
        StepFrames(120);
        ClickAt(ButtonCentre());
    }
    StepFrames(2 * 120);
    EXPECT_EQ(Demo.BallCount(), balls + 5);
    EXPECT_GT(Demo.BallsThrough(), through);
}

TEST_F(DemoSceneTest, CameraLooksSlightlyDownAtTheRing) {
    const engine::Camera* camera = engine::Camera::Main(Runtime.GetScene());
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 ring = camera->WorldToScreenPoint(DemoScene::kRingCenter);
    const engine::Vector2 screen = camera->ScreenSize();
    EXPECT_NEAR(ring.x / screen.x, 0.5f, 0.02f);
    EXPECT_NEAR(ring.y / screen.y, 0.5f, 0.1f);
    // For a unit forward vector this is the sine of the downward tilt, so 0.05 to 0.4 allows about
    // 3 to 24 degrees.
    const float down = -camera->GetTransform().Forward().y;
    EXPECT_GT(down, 0.05f);
    EXPECT_LT(down, 0.4f);
}

}  // namespace
}  // namespace app
