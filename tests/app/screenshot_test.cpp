/*
 * Runs the demo application in a real window for a fixed number of frames, reads back the PNG it
 * wrote and compares sampled pixels with the colours the scene declares. The places of the label
 * and the button are not fixed numbers: a second demo scene is laid out at the image's own size,
 * so the checks hold at whatever size the window came up. Positions count y from the bottom
 * throughout, and only the pixel lookup turns them into image rows. Without a display the tests
 * are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/application.h"
#include "app/demo_scene.h"
#include "engine/render/png_file.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

// An unset SDL_VIDEODRIVER counts as a real driver, but DISPLAY must be set and not empty.
bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    return (driver == nullptr || std::string(driver) != "dummy") && display != nullptr &&
           *display != '\0';
}

// A pixel of the image; y counts from the bottom, as screen positions do.
engine::Color PixelAt(const engine::PixelImage& image, int x, int y) {
    // Image rows run from the top, hence the flip: with a height of 100, y 0 reads row 99. Each
    // pixel takes four bytes, and x and y must lie inside the image.
    const std::size_t at = (static_cast<std::size_t>(image.Height - 1 - y) * image.Width + x) * 4;
    return {image.Rgba[at] / 255.0f, image.Rgba[at + 1] / 255.0f, image.Rgba[at + 2] / 255.0f};
}

// Each channel is held to the tolerance by itself, and alpha is not compared.
bool Near(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(const engine::Color& c) {
    std::ostringstream out;
    out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return out.str();
}

// Where the demo's label and button sit on a screen of this size, in pixels.
struct DemoLayout {
    engine::UiRect Label;
    engine::UiRect Button;
};

// The drawable size is set before the single step of zero length, so the rectangles are read after
// a frame at that size.
DemoLayout LayoutOn(int width, int height) {
    engine::EngineRuntime runtime;
    DemoScene demo(runtime);
    runtime.GetRenderer().SetDrawableSize(width, height);
    runtime.Step(0.0f);
    // UiRect holds a corner and a size, so both corners are converted and the size is their
    // difference, which carries the canvas scale along.
    auto toScreen = [&runtime](const engine::SceneObject& object) {
        const engine::UiRect rect = object.GetComponent<engine::RectTransform>()->CanvasRect();
        const engine::Vector2 min = runtime.Ui().CanvasToScreen(rect.Min);
        return engine::UiRect{min, runtime.Ui().CanvasToScreen(rect.Max()) - min};
    };
    return {toScreen(demo.CountLabel().Object()), toScreen(demo.DropButton().Object())};
}

class ScreenshotTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still runs, with an empty path
    // that removes nothing.
    void SetUp() override {
        if (!HasDisplay()) {
            GTEST_SKIP() << "needs a display (run under Xvfb without SDL_VIDEODRIVER=dummy)";
        }
        // The process id keeps runs side by side apart. Removing a leftover first means that an
        // image found later was written by this run.
        _path = std::filesystem::temp_directory_path() /
                ("demo_screenshot_" + std::to_string(::getpid()) + ".png");
        std::filesystem::remove(_path);
    }
    void TearDown() override { std::filesystem::remove(_path); }

    std::filesystem::path _path;
};

TEST_F(ScreenshotTest, DemoFrameShowsSceneLabelAndButton) {
    const std::string path = _path.string();
    // 240 frames of 0.008333 s make about two seconds of play before the shot.
    const char* arguments[] = {"basketball", "--demo",   "--frames",     "240",
                               "--fixed-dt", "0.008333", "--screenshot", path.c_str()};
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunApplication(8, arguments, out, err), kExitOk) << err.str();
    const engine::PixelImage image = engine::ReadPng(_path);
    ASSERT_GT(image.Width, 100);
    ASSERT_GT(image.Height, 100);
    const int w = image.Width;
    const int h = image.Height;

    // Every 97th pixel is packed into one number, so red 255, green 128, blue 0 becomes 0xFF8000.
    // The odd stride moves the samples across the columns from row to row.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.Rgba.size(); i += 4 * 97) {
        colours.insert(image.Rgba[i] << 16 | image.Rgba[i + 1] << 8 | image.Rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u) << "the frame looks blank";

    for (const int x : {2, w - 3}) {
        EXPECT_TRUE(Near(PixelAt(image, x, h - 3), DemoScene::kBackground, 0.02f))
            << "top corner at x " << x << ": " << Describe(PixelAt(image, x, h - 3));
    }

    // Two hits of three are enough, so something drawn over one of the spots does not fail the
    // test.
    int floorHits = 0;
    for (const float share : {0.3f, 0.5f, 0.7f}) {
        floorHits += Near(PixelAt(image, static_cast<int>(share * w), 12), DemoScene::kFloor, 0.1f);
    }
    EXPECT_GE(floorHits, 2) << "bottom middle: " << Describe(PixelAt(image, w / 2, 12));

    const DemoLayout layout = LayoutOn(w, h);
    // The count below means nothing if the band is in the wrong place, so this check ends the
    // test.
    ASSERT_GT(layout.Label.Min.y, 0.8f * h) << "the label belongs in the top band";
    // The tight tolerance counts the solid parts of the glyphs and leaves out edges well blended
    // with the background.
    int textPixels = 0;
    for (int y = static_cast<int>(layout.Label.Min.y); y < static_cast<int>(layout.Label.Max().y);
         ++y) {
        for (int x = static_cast<int>(layout.Label.Min.x);
             x < static_cast<int>(layout.Label.Max().x); ++x) {
            textPixels += Near(PixelAt(image, x, y), DemoScene::kText, 0.06f);
        }
    }
    EXPECT_GT(textPixels, 300) << "no legible text in the label's band";

    // Left of the caption, clear of the rounded corners.
    const engine::UiRect& button = layout.Button;
    // A button 200 pixels wide starting at x 100 is sampled at x 140.
    const engine::Color buttonPixel =
        PixelAt(image, static_cast<int>(button.Min.x + 0.2f * button.Size.x),
                static_cast<int>(button.Center().y));
    EXPECT_TRUE(Near(buttonPixel, DemoScene::kButton, 0.02f)) << Describe(buttonPixel);
}

// A shot that cannot be written fails the run, as a recording that cannot does.
TEST_F(ScreenshotTest, AShotThatCannotBeWrittenFailsTheRun) {
    // /dev/full opens like a file but fails writes with "No space left on device". Three frames
    // will do, as only the failure matters.
    const char* arguments[] = {"basketball", "--demo",   "--frames",     "3",
                               "--fixed-dt", "0.008333", "--screenshot", "/dev/full"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunApplication(8, arguments, out, err), kExitFailure);
    EXPECT_NE(err.str().find("Cannot write /dev/full: No space left on device"), std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace app
