/*
 * Runs the desktop loop on a real SDL window and checks why it ended, how many frames ran and what
 * the input hook saw. Events are put on SDL's queue before RunDesktop is called, so the run finds
 * them when it first handles events. The fixture supplies the scene, loop, input and a hidden
 * window, and skips its tests where no display exists.
 */
#include "engine/platform/desktop_driver.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "display.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class DesktopDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) {
            GTEST_SKIP() << "no display (run under xvfb-run to create a real window)";
        }
        _window.emplace(WindowSettings{
            .Title = "test", .Width = 64, .Height = 64, .Samples = 0, .Visible = false});
        _loop.SetTargetFrameRate(120);
    }

    Scene _scene;
    FrameLoop _loop{_scene};
    Input _input;
    // Optional because the window can be opened only after SetUp has found a display; a plain
    // member would be constructed before that check.
    std::optional<Window> _window;
};

TEST_F(DesktopDriverTest, StopsAfterTheAskedFrames) {
    std::vector<std::uint64_t> frames;
    const DesktopRun run{
        .Frames = 3,
        .FixedDeltaSeconds = 0.01f,
        .InputHook = [&](Input&, std::uint64_t frame, float&) { frames.push_back(frame); },
        .Until = {}};
    EXPECT_EQ(RunDesktop(_loop, *_window, _input, run), DesktopRunEnd::FramesDone);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_EQ(_loop.FrameCount(), 3u);
}

TEST_F(DesktopDriverTest, QuitEventEndsTheRunBeforeTheFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(RunDesktop(_loop, *_window, _input, DesktopRun{}), DesktopRunEnd::Quit);
    // The event was queued before the run began, so not even the first frame may be counted.
    EXPECT_EQ(_loop.FrameCount(), 0u);
}

// A window made smaller than its minimum by something other than a window manager (none runs
// under Xvfb) grows back to it.
TEST_F(DesktopDriverTest, AWindowShrunkBelowItsMinimumGrowsBack) {
    Window window(WindowSettings{.Title = "small",
                                 .Width = 200,
                                 .Height = 300,
                                 .MinWidth = 120,
                                 .MinHeight = 240,
                                 .Samples = 0,
                                 .Visible = true});
    // SDL holds SDL_SetWindowSize to the window's minimum, so that is lowered first; otherwise 60
    // by 90 would never take effect. The settings still ask for 120 by 240, which the run has to
    // restore.
    SDL_SetWindowMinimumSize(window.Handle(), 1, 1);
    SDL_SetWindowSize(window.Handle(), 60, 90);
    const DesktopRun run{.Frames = 30, .FixedDeltaSeconds = 0.01f, .InputHook = {}, .Until = {}};
    RunDesktop(_loop, window, _input, run);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.Handle(), &width, &height);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 240);
}

void PushKey(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

struct QuitCase {
    const char* Name;
    std::function<void()> Ask;
    bool Quits;
};

class DesktopQuitTest : public DesktopDriverTest, public ::testing::WithParamInterface<QuitCase> {};

// Closing the window, Ctrl+Q and SIGTERM end the run as a quit, before the next frame; Escape
// and Q alone are keys the frame sees.
TEST_P(DesktopQuitTest, EndsTheRunOnlyWhenAskedToQuit) {
    // The signal is raised before RunDesktop starts, so a handler must already be in place by
    // then; the default action of SIGTERM would end the whole test program.
    GetParam().Ask();
    // Filled by the hook during the single frame, and left empty when the run quits before it.
    std::vector<Key> keys;
    const DesktopRun run{.Frames = 1,
                         .FixedDeltaSeconds = 0.01f,
                         .InputHook = [&](Input& input, std::uint64_t,
                                          float&) { keys = input.CaptureFrame().KeysPressed; },
                         .Until = {}};
    const DesktopRunEnd end = RunDesktop(_loop, *_window, _input, run);
    EXPECT_EQ(end, GetParam().Quits ? DesktopRunEnd::Quit : DesktopRunEnd::FramesDone);
    EXPECT_EQ(_loop.FrameCount(), GetParam().Quits ? 0u : 1u);
    if (!GetParam().Quits) {
        EXPECT_EQ(keys.size(), 1u);
    }
}

// The names become part of the test names, so they must be unique and may not contain spaces or
// signs such as the plus in Ctrl+Q.
INSTANTIATE_TEST_SUITE_P(
    Asks, DesktopQuitTest,
    ::testing::Values(QuitCase{"CtrlQ", [] { PushKey(SDLK_q, KMOD_LCTRL); }, true},
                      QuitCase{"Sigterm", [] { std::raise(SIGTERM); }, true},
                      QuitCase{"Escape", [] { PushKey(SDLK_ESCAPE, KMOD_NONE); }, false},
                      QuitCase{"QAlone", [] { PushKey(SDLK_q, KMOD_NONE); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace engine
