/*
 * Runs the desktop loop on a real but invisible window and checks why it ended and how many frames
 * it ran. One run ends by its frame limit, the other by a quit event already waiting in the SDL
 * queue. Without a display the fixture skips the tests.
 */
#include "engine/platform/desktop_driver.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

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

    // Declared before the loop, which is built from a reference to it; members are initialised in
    // this order.
    Scene _scene;
    FrameLoop _loop{_scene};
    Input _input;
    // Empty until SetUp has found a display, as creating a window would fail without one.
    std::optional<Window> _window;
};

TEST_F(DesktopDriverTest, StopsAfterTheAskedFrames) {
    std::vector<std::uint64_t> frames;
    const DesktopRun run{.Frames = 3,
                         .FixedDeltaSeconds = 0.01f,
                         .InputHook = [&](Input&, std::uint64_t frame) { frames.push_back(frame); },
                         .Until = {}};
    EXPECT_EQ(RunDesktop(_loop, *_window, _input, run), DesktopRunEnd::FramesDone);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_EQ(_loop.FrameCount(), 3u);
}

TEST_F(DesktopDriverTest, QuitEventEndsTheRunBeforeTheFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before the run starts, so the run must handle events ahead of its first frame to end
    // with a count of 0.
    SDL_PushEvent(&quit);
    EXPECT_EQ(RunDesktop(_loop, *_window, _input, DesktopRun{}), DesktopRunEnd::Quit);
    EXPECT_EQ(_loop.FrameCount(), 0u);
}

}  // namespace
}  // namespace engine
