/*
 * Feeds hand-made SDL events to an Input through ApplySdlEvent and checks what a frame would see.
 * The fixture keeps one Input, so a press lasts from one step of a test to the next. A step calls
 * BeginFrame first, which drops what lasts a single frame (down, up, keys), and then sends the
 * frame's events. Expected positions are in drawable pixels with the origin at the bottom left.
 */
#include "engine/platform/sdl_input_translator.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Drawable pixels per window unit: a mouse position is doubled before it is set against the 1080
// by 1920 size.
constexpr float kScale = 2.0f;

class SdlInputTranslatorTest : public ::testing::Test {
protected:
    void Send(const SDL_Event& event) { ApplySdlEvent(event, {kWidth, kHeight, kScale}, _input); }

    // SDL_Event is a union, so motion and button events have to fill different members. which
    // tells a real mouse from one SDL makes out of touches.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        Send(event);
    }

    // x and y are fractions of the window from 0 to 1, as SDL gives them for touches, with y
    // counted from the top.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Send(event);
    }

    void KeyPress(SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.repeat = repeat;
        Send(event);
    }

    Input _input;
};

TEST_F(SdlInputTranslatorTest, MouseDragGoesThroughDownHeldUpWithBottomLeftOrigin) {
    _input.BeginFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    EXPECT_TRUE(_input.GetPointerDown());
    EXPECT_TRUE(_input.GetPointerHeld());
    EXPECT_FALSE(_input.GetPointerUp());
    // 200 * 2 = 400 from the top is 1920 - 400 = 1520 from the bottom.
    EXPECT_EQ(_input.PointerPosition(), Vector3(200.0f, kHeight - 400.0f, 0.0f));
    EXPECT_EQ(_input.FirstTouchFingerId(), Input::kMousePointerId);

    _input.BeginFrame();
    Mouse(SDL_MOUSEMOTION, 110, 150);
    EXPECT_FALSE(_input.GetPointerDown());
    EXPECT_TRUE(_input.GetPointerHeld());
    EXPECT_EQ(_input.PointerPosition(), Vector3(220.0f, kHeight - 300.0f, 0.0f));

    _input.BeginFrame();
    Mouse(SDL_MOUSEBUTTONUP, 120, 100);
    EXPECT_TRUE(_input.GetPointerUp());
    EXPECT_FALSE(_input.GetPointerHeld());

    _input.BeginFrame();
    EXPECT_FALSE(_input.GetPointerUp());
    EXPECT_FALSE(_input.GetPointerDown());
}

TEST_F(SdlInputTranslatorTest, TapWithinOneFrameShowsDownHeldAndUp) {
    _input.BeginFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    EXPECT_TRUE(_input.GetPointerDown());
    // Held stays true although the button is already up, so code that looks once a frame does not
    // miss the tap. A release in a later frame than its press clears it at once.
    EXPECT_TRUE(_input.GetPointerHeld());
    EXPECT_TRUE(_input.GetPointerUp());
    _input.BeginFrame();
    EXPECT_FALSE(_input.GetPointerHeld());
}

TEST_F(SdlInputTranslatorTest, OtherButtonsAndSynthesisedTouchMiceAreIgnored) {
    _input.BeginFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    // The left button this time, but sent by SDL for a touch; if it were taken as well, one tap
    // would count twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(_input.GetPointerDown());
    EXPECT_FALSE(_input.GetPointerHeld());
}

TEST_F(SdlInputTranslatorTest, SynthesisedTouchesOfTheMouseAreIgnored) {
    _input.BeginFrame();
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_FALSE(_input.GetPointerDown());
    EXPECT_EQ(_input.TouchCount(), 0);
}

TEST_F(SdlInputTranslatorTest, OtherEventsLeaveTheInputAlone) {
    _input.BeginFrame();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    Send(event);
    EXPECT_EQ(_input.CaptureFrame(), InputFrame{});
}

TEST_F(SdlInputTranslatorTest, FirstTouchIsThePrimaryPointerInDrawablePixels) {
    _input.BeginFrame();
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    EXPECT_TRUE(_input.GetPointerDown());
    // 0.5 * 1080 = 540 and (1 - 0.25) * 1920 = 1440; the scale takes no part.
    EXPECT_EQ(_input.PointerPosition(), Vector3(540.0f, 1440.0f, 0.0f));
    EXPECT_EQ(_input.FirstTouchFingerId(), 7);

    _input.BeginFrame();
    Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 9, 0.1f, 0.1f);
    EXPECT_FALSE(_input.GetPointerDown());
    EXPECT_EQ(_input.TouchCount(), 2);
    EXPECT_EQ(_input.PointerPosition(), Vector3(540.0f, 1440.0f, 0.0f));
    Mouse(SDL_MOUSEMOTION, 1, 1);
    EXPECT_EQ(_input.PointerPosition(), Vector3(540.0f, 1440.0f, 0.0f))
        << "a mouse must not steal a held touch";

    _input.BeginFrame();
    Finger(SDL_FINGERMOTION, 7, 0.0f, 1.0f);
    Finger(SDL_FINGERUP, 7, 0.0f, 1.0f);
    EXPECT_TRUE(_input.GetPointerUp());
    EXPECT_EQ(_input.PointerPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(_input.FirstTouchFingerId(), 7)
        << "a lifted finger is still reported in its last frame";

    _input.BeginFrame();
    // Finger 7 leaves the list at BeginFrame, not at its release, and 9 moves up.
    EXPECT_EQ(_input.FirstTouchFingerId(), 9);
    EXPECT_EQ(_input.TouchCount(), 1);
    EXPECT_FALSE(_input.GetPointerHeld()) << "the second finger does not become a new press";
}

TEST_F(SdlInputTranslatorTest, KeysOfTheDigitRowLettersAndEscapeLastOneFrame) {
    _input.BeginFrame();
    KeyPress(SDLK_6);
    KeyPress(SDLK_x);
    // Space leaves no entry in the list below, which keeps the other keys in the order of their
    // presses.
    KeyPress(SDLK_SPACE);
    KeyPress(SDLK_7, 1);
    KeyPress(SDLK_ESCAPE);
    EXPECT_TRUE(_input.GetKeyDown(Key::Digit6));
    EXPECT_TRUE(_input.GetKeyDown(Key::X));
    EXPECT_FALSE(_input.GetKeyDown(Key::Digit7)) << "auto-repeat is not a press";
    EXPECT_EQ(_input.CaptureFrame().KeysPressed,
              (std::vector<Key>{Key::Digit6, Key::X, Key::Escape}));
    _input.BeginFrame();
    EXPECT_FALSE(_input.GetKeyDown(Key::Digit6));
}

TEST_F(SdlInputTranslatorTest, ScriptedFramesGiveTheSameStatesAsEvents) {
    // Sends one frame of events, captures it and applies the capture to a fresh Input. As that one
    // has no past, the captured frame alone has to carry the held state and the position.
    const auto capture = [&](auto&& feed) {
        _input.BeginFrame();
        feed();
        Input scripted;
        scripted.ApplyFrame(_input.CaptureFrame());
        EXPECT_EQ(scripted.CaptureFrame(), _input.CaptureFrame());
        EXPECT_EQ(scripted.GetPointerHeld(), _input.GetPointerHeld());
        EXPECT_EQ(scripted.PointerPosition(), _input.PointerPosition());
    };
    // The order counts: _input carries the press from here through the motion to the release.
    capture([&] { Mouse(SDL_MOUSEBUTTONDOWN, 5, 6); });
    capture([&] { Mouse(SDL_MOUSEMOTION, 7, 8); });
    capture([&] { Mouse(SDL_MOUSEBUTTONUP, 7, 8); });
    capture([&] {
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
        Mouse(SDL_MOUSEBUTTONUP, 1, 1);
    });
}

}  // namespace
}  // namespace engine
