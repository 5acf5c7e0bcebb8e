/*
 * Runs a complete EngineRuntime a frame at a time and checks that scene, physics, tweens, UI input
 * and rendering meet in the right order within a step. The tests build objects in the runtime's
 * scene, feed it pointer or key input, step it with fixed times and read back transforms, counters
 * and callbacks. Input has to be handed over before the step that should see it: BeginFrame, then
 * ApplyFrame, then Step. Tests that need their own frame times or teardown build a runtime without
 * the fixture.
 */
#include "engine/runtime/engine_runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/cloth.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Stays under the 1/15 second that one frame may add to game time, so frames of this length count
// in full and 30 of them make half a second.
constexpr float kFrame = 1.0f / 60.0f;

InputFrame Pointer(Vector2 at, bool down, bool held, bool up) {
    InputFrame frame;
    frame.PointerDown = down;
    frame.PointerHeld = held;
    frame.PointerUp = up;
    frame.PointerPosition = at;
    return frame;
}
InputFrame Press(Vector2 at) {
    return Pointer(at, true, true, false);
}
InputFrame Hold(Vector2 at) {
    return Pointer(at, false, true, false);
}
InputFrame Release(Vector2 at) {
    return Pointer(at, false, false, true);
}

class EnterCounter : public Component {
public:
    int Enters = 0;
    void OnCollisionEnter(const Collision&) override { ++Enters; }
};

// Notes where its object stands when behaviours update, to place the tween step after them.
class UpdateProbe : public Component {
public:
    // Gains one entry per update, so its size also tells how many frames have updated this object
    // so far.
    std::vector<float> SeenX;

protected:
    void Update() override { SeenX.push_back(GetTransform().Position().x); }
};

class RuntimeTest : public ::testing::Test {
protected:
    // Applies the same input again in each of the frames; a press or release therefore goes with a
    // count of one, or its edge would repeat.
    void StepFrames(int frames, const InputFrame& input = {}) {
        for (int i = 0; i < frames; ++i) {
            Runtime.GetInput().BeginFrame();
            Runtime.GetInput().ApplyFrame(input);
            Runtime.Step(kFrame);
        }
    }

    SceneObject& CanvasRoot() {
        SceneObject& canvas = Scene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        return canvas;
    }

    SceneObject& Element(SceneObject& parent, Vector2 size, Vector2 position) {
        SceneObject& object = Scene().CreateObject("element", &parent.GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SizeDelta = size;
        rect.AnchoredPosition = position;
        return object;
    }

    SceneObject& Ball(const Vector3& position) {
        SceneObject& ball = Scene().CreateObject("ball");
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<SphereCollider>().SetRadius(0.5f);
        ball.AddComponent<Rigidbody>();
        return ball;
    }

    // The return type is written engine::Scene because inside this class the plain name Scene
    // means this method.
    engine::Scene& Scene() { return Runtime.GetScene(); }

    EngineRuntime Runtime;
};

TEST_F(RuntimeTest, FallingSphereLandsOnBoxAndReportsOneEnter) {
    SceneObject& floor = Scene().CreateObject("floor");
    floor.AddComponent<BoxCollider>().SetSize({4.0f, 1.0f, 4.0f});
    SceneObject& ball = Ball({0.0f, 3.0f, 0.0f});
    auto& counter = ball.AddComponent<EnterCounter>();

    StepFrames(30);
    // After half a second free fall covers 0.5 * 9.81 * 0.25 = 1.23; asking for half of that, a
    // height below about 2.39, proves the fall without depending on the exact integration. The
    // drop of 2.0 to contact takes about 0.64 seconds, so the ball is still in the air here.
    EXPECT_LT(ball.GetTransform().Position().y, 3.0f - 0.5f * 9.81f * 0.25f * 0.5f);
    StepFrames(150);

    // The floor's top is at 0.5 and the ball's radius is 0.5, so it rests with its centre at 1.0.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_EQ(counter.Enters, 1);
}

// Down to 15 frames a second a second of frames is a second of flight; below that the whole
// game slows alike: the physics simulates exactly the game time the frames pass on.
TEST(RuntimeGameTimeTest, SlowFramesKeepFlightsAndGameTimeTogether) {
    struct Case {
        int FramesPerSecond;
        double GameSeconds;
    };
    // At 5 frames a second each frame asks for 0.2 seconds but is granted 1/15, so five frames
    // make 5/15 of a second. At 15 a frame asks for exactly 1/15 and loses nothing.
    const Case cases[] = {{120, 1.0}, {30, 1.0}, {15, 1.0}, {5, 5.0 / 15.0}};
    for (const Case& c : cases) {
        EngineRuntime runtime;
        SceneObject& ball = runtime.GetScene().CreateObject("ball");
        ball.AddComponent<SphereCollider>().SetRadius(0.5f);
        ball.AddComponent<Rigidbody>();
        for (int frame = 0; frame < c.FramesPerSecond; ++frame) {
            runtime.Step(1.0f / static_cast<float>(c.FramesPerSecond));
        }
        const double gameSeconds = runtime.GetScene().Time().Time;
        EXPECT_NEAR(gameSeconds, c.GameSeconds, 1e-4) << c.FramesPerSecond << " frames/s";
        EXPECT_NEAR(ball.GetTransform().Position().y, -0.5 * 9.81 * gameSeconds * gameSeconds, 0.05)
            << c.FramesPerSecond << " frames/s";
    }
}

TEST_F(RuntimeTest, TweensMoveTransformsAfterBehavioursUpdate) {
    SceneObject& mover = Scene().CreateObject("mover");
    auto& probe = mover.AddComponent<UpdateProbe>();
    TransformTweens::MoveX(mover.GetTransform(), 1.0f, 0.5f);

    std::vector<float> afterFrame;
    // The tween lasts 0.5 seconds, 30 frames, so 40 leave ten in which the end value must hold.
    for (int frame = 0; frame < 40; ++frame) {
        StepFrames(1);
        afterFrame.push_back(mover.GetTransform().Position().x);
    }

    EXPECT_FLOAT_EQ(afterFrame.back(), 1.0f);
    ASSERT_EQ(probe.SeenX.size(), afterFrame.size());
    EXPECT_FLOAT_EQ(probe.SeenX.front(), 0.0f);
    // An update sees what the tween step left behind in the frame before, hence the shift by one;
    // tweens that ran before the updates would make both values of the same frame equal.
    for (std::size_t frame = 1; frame < afterFrame.size(); ++frame) {
        EXPECT_FLOAT_EQ(probe.SeenX[frame], afterFrame[frame - 1]) << "frame " << frame;
    }
    EXPECT_TRUE(std::is_sorted(afterFrame.begin(), afterFrame.end()));
}

TEST_F(RuntimeTest, ScriptedClickFiresButtonInInputStep) {
    SceneObject& canvas = CanvasRoot();
    SceneObject& element = Element(canvas, {300.0f, 120.0f}, {0.0f, -600.0f});
    element.AddComponent<Image>();
    auto& button = element.AddComponent<Button>();
    auto& probe = Scene().CreateObject("probe").AddComponent<UpdateProbe>();
    // Records how many updates had finished at the moment of the click: idle, press and hold make
    // three, and a click handled after the updates of the release frame would record four.
    std::vector<std::size_t> updatesAtClick;
    button.Click.Subscribe([&] { updatesAtClick.push_back(probe.SeenX.size()); });

    const Vector2 at =
        Runtime.Ui().CanvasToScreen(element.GetComponent<RectTransform>()->CanvasRect().Center());
    StepFrames(1);
    StepFrames(1, Press(at));
    StepFrames(1, Hold(at));
    EXPECT_TRUE(updatesAtClick.empty());
    StepFrames(1, Release(at));

    // Fired in the fourth frame before its behaviours updated.
    EXPECT_EQ(updatesAtClick, std::vector<std::size_t>{3});
}

TEST_F(RuntimeTest, PressOutsideTheButtonDoesNotClick) {
    SceneObject& canvas = CanvasRoot();
    SceneObject& element = Element(canvas, {300.0f, 120.0f}, {0.0f, -600.0f});
    element.AddComponent<Image>();
    int clicks = 0;
    element.AddComponent<Button>().Click.Subscribe([&] { ++clicks; });

    const Vector2 outside{40.0f, 1800.0f};
    StepFrames(1, Press(outside));
    StepFrames(1, Release(outside));

    EXPECT_EQ(clicks, 0);
}

TEST_F(RuntimeTest, HeadlessBuildsNoOverlayButLaysOutAndHitTestsAtTheDrawableSize) {
    SceneObject& canvas = CanvasRoot();
    // The label has text that would need batches if the overlay were built, which gives the check
    // for no batches its meaning.
    Element(canvas, {400.0f, 100.0f}, {0.0f, 800.0f}).AddComponent<Label>().SetText("Hello");
    SceneObject& element = Element(canvas, {300.0f, 120.0f}, {0.0f, -600.0f});
    auto& image = element.AddComponent<Image>();
    // Taller than the reference shape, so the canvas spans more units than it does by default.
    Runtime.GetRenderer().SetDrawableSize(1080, 2400);

    StepFrames(1);

    EXPECT_TRUE(Runtime.GetRenderer().Overlay().Batches().empty());
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->Rect().Size.y, 2400.0f);
    const Vector2 at =
        Runtime.Ui().CanvasToScreen(element.GetComponent<RectTransform>()->CanvasRect().Center());
    // The canvas is 2400 units on 2400 pixels, a scale of one, and the element's centre is 600
    // below the canvas centre: 1200 - 600 = 600, counted from the bottom.
    EXPECT_NEAR(at.y, 600.0f, 0.01f);
    EXPECT_EQ(Runtime.Ui().Raycast(at), &image);
}

TEST_F(RuntimeTest, AfterRenderHookRunsEveryFrame) {
    std::vector<std::uint64_t> framesSeen;
    Runtime.SetAfterRender(
        [&](Renderer&, const FrameTime& time) { framesSeen.push_back(time.FrameCount); });

    StepFrames(3);

    EXPECT_EQ(framesSeen, (std::vector<std::uint64_t>{0, 1, 2}));
    // With drawing off the frames still step but the hook is not called, so the count stays at the
    // three frames seen before.
    Runtime.SetDrawing(false);
    StepFrames(2);
    EXPECT_EQ(framesSeen.size(), 3u) << "a frame drawn while drawing is off";
}

TEST(RuntimeTeardownTest, DestroyingWithLiveObjectsIsClean) {
    auto runtime = std::make_unique<EngineRuntime>();
    Scene& scene = runtime->GetScene();
    SceneObject& floor = scene.CreateObject("floor");
    floor.AddComponent<BoxCollider>().SetSize({4.0f, 1.0f, 4.0f});
    SceneObject& ball = scene.CreateObject("ball");
    ball.GetTransform().SetPosition({0.0f, 0.9f, 0.0f});
    auto& sphere = ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<MeshRenderer>().Mesh = Meshes::Sphere(0.5f, 16, 8);
    SceneObject& net = scene.CreateObject("net");
    net.AddComponent<Cloth>().SetSphereColliders({{&sphere, nullptr}});
    // Ten frames use up a sixth of a second of this ten-second tween, so it still targets the
    // ball's transform when the runtime goes.
    TransformTweens::MoveY(ball.GetTransform(), 5.0f, 10.0f);
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    SceneObject& button = scene.CreateObject("button", &canvas.GetTransform());
    button.AddComponent<RectTransform>();
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    for (int frame = 0; frame < 10; ++frame) {
        runtime->GetInput().BeginFrame();
        runtime->Step(kFrame);
    }

    // Destroys the runtime with everything still alive; from here the references taken above
    // dangle and must not be used.
    runtime.reset();
}

TEST_F(RuntimeTest, DebugKeysExistOnlyWhenARunAsksForThem) {
    EXPECT_EQ(Runtime.GetScene().GetService<DebugKeys>(), nullptr);
    Runtime.EnableDebugKeys();
    const DebugKeys* keys = Runtime.GetScene().GetService<DebugKeys>();
    ASSERT_NE(keys, nullptr);
    InputFrame frame;
    frame.KeysPressed = {Key::Digit2};
    // No Step follows: the service answers from the input state as soon as the frame is applied.
    Runtime.GetInput().BeginFrame();
    Runtime.GetInput().ApplyFrame(frame);
    EXPECT_TRUE(keys->GetKeyDown(Key::Digit2));
    EXPECT_FALSE(keys->GetKeyDown(Key::Digit3));
}

}  // namespace
}  // namespace engine
