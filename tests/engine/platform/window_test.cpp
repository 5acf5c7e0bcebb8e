/*
 * Opens one hidden 320 by 480 window and checks its handle, sizes and buffer swap; without a
 * display the test is skipped.
 */
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include "display.h"

namespace engine {
namespace {

TEST(WindowTest, CreatesHiddenContextWithDrawableSize) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display (run under xvfb-run to create a real window)";
    }
    WindowSettings settings;
    settings.Visible = false;
    settings.Width = 320;
    settings.Height = 480;
    Window window(settings);
    EXPECT_NE(window.Handle(), nullptr);
    // Lower bounds, because a high-density display gives the drawable more pixels than the window
    // size asks for.
    EXPECT_GE(window.DrawableWidth(), 320);
    EXPECT_GE(window.DrawableHeight(), 480);
    EXPECT_GE(window.PixelScale(), 1.0f);
    EXPECT_GE(window.Samples(), 0);
    window.SwapBuffers();
}

}  // namespace
}  // namespace engine
