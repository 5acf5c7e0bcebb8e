/*
 * Feeds an Input by hand with the mouse, touch and key reports a platform would make, and checks
 * the state each frame ends up with. Mouse and touch drive one shared pointer, so the tests
 * interleave them and look at its position, its held state and its ordered press and release
 * events. BeginFrame comes before the reports of a frame: events and marks last until the next
 * one, while the held state carries over. The parameterised cases also pass a captured frame to a
 * second Input and expect both to read alike.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputTest, MouseAndTouchShareOnePrimaryPointer) {
    Input input;
    input.BeginFrame();
    input.TouchBegan(4, {10.0f, 20.0f});
    input.MousePressed({300.0f, 300.0f});
    input.MouseMoved({310.0f, 310.0f});
    EXPECT_EQ(input.PointerPosition(), Vector3(10.0f, 20.0f, 0.0f))
        << "the mouse is ignored while a touch holds the pointer";
    // The mouse never got the pointer, so its release must not let go of it; the end of touch 4
    // does that.
    input.MouseReleased({310.0f, 310.0f});
    EXPECT_TRUE(input.GetPointerHeld());
    input.TouchEnded(4, {12.0f, 22.0f});
    EXPECT_TRUE(input.GetPointerUp());

    // A new frame drops the release left by touch 4, which would otherwise make the last check see
    // a pointer that went up.
    input.BeginFrame();
    input.MousePressed({50.0f, 60.0f});
    input.TouchBegan(5, {1.0f, 1.0f});
    input.TouchMoved(5, {2.0f, 2.0f});
    input.TouchEnded(5, {2.0f, 2.0f});
    EXPECT_EQ(input.PointerPosition(), Vector3(50.0f, 60.0f, 0.0f))
        << "a touch does not take a pointer the mouse holds";
    EXPECT_TRUE(input.GetPointerHeld());
    EXPECT_FALSE(input.GetPointerUp());
}

TEST(InputTest, AKeyPressedTwiceInAFrameCountsOnce) {
    Input input;
    input.BeginFrame();
    input.KeyPressed(Key::Q);
    input.KeyPressed(Key::Q);
    EXPECT_EQ(input.CaptureFrame().KeysPressed, std::vector<Key>{Key::Q});
}

// What the platform reports inside one frame, in order.
struct PointerCall {
    enum { MousePress, MouseMove, MouseRelease, TouchBegin, TouchMove, TouchEnd } What;
    Vector2 At;
};

struct FrameCase {
    const char* Name;
    bool HeldBefore;  // the mouse went down in an earlier frame
    // Must not be empty: the position of the last call is also the pointer position the test
    // expects.
    std::vector<PointerCall> Calls;
    // Moves add no event, and the press made for HeldBefore belongs to the earlier frame, so
    // neither is listed here.
    std::vector<PointerEvent> Events;
    bool HeldAfter;
};

class InputFrameTest : public ::testing::TestWithParam<FrameCase> {};

// Three different points, so an event that takes its position from the wrong call shows: Flick
// moves through kB but must list only kA and kC.
constexpr Vector2 kA{10.0f, 20.0f};
constexpr Vector2 kB{40.0f, 80.0f};
constexpr Vector2 kC{70.0f, 90.0f};
constexpr PointerEvent Press(Vector2 at) {
    return {PointerEdge::Press, at};
}
constexpr PointerEvent Release(Vector2 at) {
    return {PointerEdge::Release, at};
}

// Every touch call uses the same finger, 2, so a begin, a move and an end in one case belong to a
// single touch.
void Call(Input& input, const PointerCall& call) {
    switch (call.What) {
        case PointerCall::MousePress:
            input.MousePressed(call.At);
            break;
        case PointerCall::MouseMove:
            input.MouseMoved(call.At);
            break;
        case PointerCall::MouseRelease:
            input.MouseReleased(call.At);
            break;
        case PointerCall::TouchBegin:
            input.TouchBegan(2, call.At);
            break;
        case PointerCall::TouchMove:
            input.TouchMoved(2, call.At);
            break;
        case PointerCall::TouchEnd:
            input.TouchEnded(2, call.At);
            break;
    }
}

// Each press and release keeps its own place and order, and a frame captured and applied
// again, as a recording plays it, reads the same.
TEST_P(InputFrameTest, PressesAndReleasesKeepTheirPlaceAndOrder) {
    Input input;
    input.BeginFrame();
    if (GetParam().HeldBefore) {
        // Pressed in a frame of its own, so the next BeginFrame leaves the pointer held with no
        // event. ReleaseThenPress can then open with a release.
        input.MousePressed(kC);
    }
    input.BeginFrame();
    for (const PointerCall& call : GetParam().Calls) {
        Call(input, call);
    }
    EXPECT_EQ(input.PointerEvents(), GetParam().Events);
    EXPECT_EQ(input.PointerPosition(), Vector3(GetParam().Calls.back().At, 0.0f));

    Input replayed;
    replayed.BeginFrame();
    // The capture is taken while the frame is still open; after the next BeginFrame its events
    // would be gone.
    replayed.ApplyFrame(input.CaptureFrame());
    EXPECT_EQ(replayed.PointerEvents(), GetParam().Events);
    EXPECT_EQ(replayed.CaptureFrame(), input.CaptureFrame());
    // The held state must survive into the next frame on both sides, though the replayed Input
    // never saw a mouse or touch call: true after ReleaseThenPress, false after Tap.
    for (Input* each : {&input, &replayed}) {
        each->BeginFrame();
        EXPECT_EQ(each->GetPointerHeld(), GetParam().HeldAfter);
        EXPECT_TRUE(each->PointerEvents().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, InputFrameTest,
    ::testing::Values(FrameCase{"PressThenMove",
                                false,
                                {{PointerCall::MousePress, kA}, {PointerCall::MouseMove, kB}},
                                {Press(kA)},
                                true},
                      FrameCase{"Tap",
                                false,
                                {{PointerCall::MousePress, kA}, {PointerCall::MouseRelease, kA}},
                                {Press(kA), Release(kA)},
                                false},
                      FrameCase{"Flick",
                                false,
                                {{PointerCall::TouchBegin, kA},
                                 {PointerCall::TouchMove, kB},
                                 {PointerCall::TouchEnd, kC}},
                                {Press(kA), Release(kC)},
                                false},
                      FrameCase{"ReleaseThenPress",
                                true,
                                {{PointerCall::MouseRelease, kA}, {PointerCall::MousePress, kB}},
                                {Release(kA), Press(kB)},
                                true},
                      FrameCase{"TwoTaps",
                                false,
                                {{PointerCall::MousePress, kA},
                                 {PointerCall::MouseRelease, kA},
                                 {PointerCall::TouchBegin, kB},
                                 {PointerCall::TouchEnd, kB}},
                                {Press(kA), Release(kA), Press(kB), Release(kB)},
                                false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A frame given by its flags alone stands for a press, then a release, at its position.
TEST(InputTest, AFrameOfFlagsPressesThenReleasesWhereItIs) {
    Input input;
    input.BeginFrame();
    InputFrame tap;
    tap.PointerDown = tap.PointerHeld = tap.PointerUp = true;
    tap.PointerPosition = kB;
    input.ApplyFrame(tap);
    EXPECT_EQ(input.PointerEvents(), (std::vector<PointerEvent>{Press(kB), Release(kB)}));
    EXPECT_EQ(input.CaptureFrame(), tap);
}

// The marks of the user interface hold for their frame only.
TEST(InputTest, PressesMarkedOverUiAreForgottenWithTheirFrame) {
    Input input;
    input.BeginFrame();
    input.MousePressed(kA);
    input.MouseReleased(kA);
    input.MarkPressOverUi(0);
    EXPECT_TRUE(input.IsPressOverUi(0));
    EXPECT_FALSE(input.IsPressOverUi(1));
    input.BeginFrame();
    // Pressing again puts number 0 back in use, so a mark kept from the last frame would be found
    // here.
    input.MousePressed(kA);
    EXPECT_FALSE(input.IsPressOverUi(0));
}

}  // namespace
}  // namespace engine
