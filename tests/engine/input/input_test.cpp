/*
 * Feeds mouse, touch and key calls to Input and reads back the state of the current frame.
 * Whichever of mouse and touch presses first owns the single pointer until its own release, and
 * the other's events are ignored meanwhile.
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
    // Touch 4 owns the pointer, so the mouse's release must not end the hold.
    input.MouseReleased({310.0f, 310.0f});
    EXPECT_TRUE(input.GetPointerHeld());
    input.TouchEnded(4, {12.0f, 22.0f});
    EXPECT_TRUE(input.GetPointerUp());

    input.BeginFrame();
    // The touch has ended, so the pointer is free for the mouse to take.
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

TEST(InputTest, PointerOverUiAsksTheHook) {
    Input input;
    // With no query set the answer is false, so a UI hook is optional.
    EXPECT_FALSE(input.IsPointerOverUi(0));
    input.SetPointerOverUiQuery([](int pointerId) { return pointerId == 3; });
    EXPECT_TRUE(input.IsPointerOverUi(3));
    EXPECT_FALSE(input.IsPointerOverUi(Input::kMousePointerId));
}

}  // namespace
}  // namespace engine
