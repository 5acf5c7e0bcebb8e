/*
 * Checks where elements end up: rects from anchors, pivot, position and size, and the conversion
 * between window pixels and canvas units. The canvas scale is the smaller of width / 1080 and
 * height / 1920, so the 1080 x 1920 design fits in the window, and a wider window shows it as a
 * centred column. A test that changes the window size tells the canvas as well when it reads rects
 * from it. The nested tests add parents, transform scale and a fill that reaches past the column.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/window_fill.h"
#include "ui_fixture.h"

namespace engine {
namespace {

struct LayoutCase {
    const char* Name;
    int Width;
    int Height;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    // The point of the rect, as a fraction of its size, that Position moves away from the anchor.
    // For the top-right corner it is (1, 1), so the right edge lies at 1080 - 10 = 1070 and the
    // left one at 970.
    Vector2 Pivot;
    Vector2 Position;
    // Added to the span between the anchors. Stretched over 1080 units, -40 gives a width of 1040,
    // and the centred pivot leaves 20 on each side; with both anchors on one point it is simply
    // the size.
    Vector2 Size;
    // The phone row's canvas is slightly taller than 1920: 1334 / (750 / 1080) is 1920.96, so a
    // box of 100 centred on the right edge starts at 960.48 - 50 = 910.48.
    UiRect Expected;  // canvas units
};

// Canvas sizes: 1080x1920 and 540x960 -> 1080x1920 units; 1920x1080 -> scale 0.5625, a
// 1080x1920-unit column in the middle of 3413.33x1920 units of window; 750x1334 -> scale
// 0.69479 (width bound), 1080x1920.96 units.
const LayoutCase kCases[] = {
    {"centre",
     1080,
     1920,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {{490, 935}, {100, 50}}},
    {"half size window",
     540,
     960,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {{500, 955}, {100, 50}}},
    {"bottom-left pivot",
     1080,
     1920,
     {0, 0},
     {0, 0},
     {0, 0},
     {30, 40},
     {100, 50},
     {{30, 40}, {100, 50}}},
    {"top-right corner",
     1080,
     1920,
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {{970, 1860}, {100, 50}}},
    {"stretch with margins",
     1080,
     1920,
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -100},
     {{20, 50}, {1040, 1820}}},
    {"landscape stretch",
     1920,
     1080,
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {{0, 0}, {1080, 1920}}},
    {"landscape top bar",
     1920,
     1080,
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 200},
     {{0, 1720}, {1080, 200}}},
    {"phone right edge",
     750,
     1334,
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.5f},
     {0, 0},
     {100, 100},
     {{980, 1334.0f / (750.0f / 1080.0f) * 0.5f - 50}, {100, 100}}},
};

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, RectFollowsAnchorsPivotAndWindow) {
    const LayoutCase& c = GetParam();
    Ui.SetScreenSize(c.Width, c.Height);
    // Each keeps its own window size, so both calls are needed before the rect is read.
    CanvasObject.GetComponent<Canvas>()->SetScreenSize(c.Width, c.Height);
    auto& rect = *Element("e").GetComponent<RectTransform>();
    rect.AnchorMin = c.AnchorMin;
    rect.AnchorMax = c.AnchorMax;
    rect.Pivot = c.Pivot;
    rect.AnchoredPosition = c.Position;
    rect.SizeDelta = c.Size;
    const UiRect actual = rect.CanvasRect();
    EXPECT_NEAR(actual.Min.x, c.Expected.Min.x, 0.01f);
    EXPECT_NEAR(actual.Min.y, c.Expected.Min.y, 0.01f);
    EXPECT_NEAR(actual.Size.x, c.Expected.Size.x, 0.01f);
    EXPECT_NEAR(actual.Size.y, c.Expected.Size.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.Name;
    // gtest does not accept spaces or hyphens in test names, and the case names contain both.
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

using NestedLayoutTest = UiFixture;

TEST_F(NestedLayoutTest, ChildIsPlacedInParentRect) {
    SceneObject& panel = Element("panel", {400, 200}, {100, 0});
    auto& child = *Element("child", {0, 0}, {0, 0}, &panel).GetComponent<RectTransform>();
    // The size is zero, so the anchors alone set the child's rect: x from 440 + 0.5 * 400 = 640 to
    // 840, and the panel's full height.
    child.AnchorMin = {0.5f, 0};
    child.AnchorMax = {1, 1};
    child.Pivot = {0, 0};
    // Panel: (440, 860) size 400x200; child spans its right half.
    EXPECT_EQ(child.CanvasRect(), (UiRect{{640, 860}, {200, 200}}));
}

TEST_F(NestedLayoutTest, TransformScaleActsAboutThePivot) {
    SceneObject& object = Element("scaled", {100, 100});
    object.GetComponent<RectTransform>()->Pivot = {0, 0};
    object.GetTransform().SetLocalScale({2, 2, 1});
    const UiLayout layout = LayoutOf(object);
    // The rect itself is not scaled; the scale is in the matrix. The far corner at (640, 1060) is
    // 100 units from the pivot on each axis and ends up 200 away.
    const Vector4 corner = layout.Matrix * Vector4(layout.Rect.Max(), 0, 1);
    // Pivot at the bottom-left corner (540, 960) stays; the far corner moves twice as far.
    EXPECT_FLOAT_EQ(corner.x, 540 + 200);
    EXPECT_FLOAT_EQ(corner.y, 960 + 200);
}

TEST_F(NestedLayoutTest, ScreenAndCanvasUnitsConvertBothWays) {
    Ui.SetScreenSize(540, 960);
    EXPECT_EQ(Ui.ScreenToCanvas({270, 480}), Vector2(540, 960));
    EXPECT_EQ(Ui.CanvasToScreen({540, 960}), Vector2(270, 480));
    // A window without width would give a scale of zero to divide by, so it is refused.
    EXPECT_THROW(Ui.SetScreenSize(0, 960), std::invalid_argument);
}

// A landscape window shows the canvas as a column in its middle, 607.5 of its 1920 pixels
// wide; the window's sides lie outside the canvas, left of 0 and right of 1080 units.
TEST_F(NestedLayoutTest, ALandscapeWindowCentresTheCanvasColumn) {
    Ui.SetScreenSize(1920, 1080);
    Canvas& canvas = *CanvasObject.GetComponent<Canvas>();
    canvas.SetScreenSize(1920, 1080);
    EXPECT_EQ(Ui.ScreenToCanvas({960, 540}), Vector2(540, 960));
    // The scale is 1080 / 1920 = 0.5625, which makes the column 607.5 pixels wide and leaves (1920
    // - 607.5) / 2 = 656.25 on either side.
    EXPECT_EQ(Ui.CanvasToScreen({0, 0}), Vector2(656.25f, 0));
    EXPECT_EQ(Ui.CanvasToScreen({1080, 1920}), Vector2(1263.75f, 1080));
    EXPECT_EQ(canvas.ScreenToCanvas({960, 540}), Vector2(540, 960));
    const UiRect screen = canvas.ScreenRect();
    // The same margin in canvas units is about 1166.67, so the window starts at a negative x and
    // is 3413.33 units wide.
    EXPECT_NEAR(screen.Min.x, -656.25f / 0.5625f, 0.01f);
    EXPECT_NEAR(screen.Size.x, 1920.0f / 0.5625f, 0.01f);
    EXPECT_FLOAT_EQ(screen.Size.y, 1920);
}

// A backdrop spans the whole window, beyond the canvas column of a landscape window too, and
// takes the taps there; in a portrait window that is the canvas itself.
TEST_F(NestedLayoutTest, AWindowFillCoversTheWholeWindow) {
    SceneObject& panel = Element("panel", {0, 0});
    auto& panelRect = *panel.GetComponent<RectTransform>();
    // Stretches the panel over the canvas only, so the backdrop inside it has to reach beyond its
    // parent.
    panelRect.AnchorMin = {0, 0};
    panelRect.AnchorMax = {1, 1};
    SceneObject& backdrop = Element("backdrop", {0, 0}, {0, 0}, &panel);
    backdrop.AddComponent<Image>();
    backdrop.AddComponent<WindowFill>();
    Canvas& canvas = *CanvasObject.GetComponent<Canvas>();
    // Landscape comes first, so in the second pass the backdrop must shrink back to the canvas and
    // not keep its wide rect.
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{540, 960}}) {
        SCOPED_TRACE(width);
        Ui.SetScreenSize(width, height);
        canvas.SetScreenSize(width, height);
        TheScene.RunUpdate();
        // The backdrop's rect is read only after both updates have run, so it has had the chance
        // to follow the new window size.
        TheScene.RunLateUpdate();
        const UiRect actual = backdrop.GetComponent<RectTransform>()->CanvasRect();
        EXPECT_NEAR(actual.Min.x, canvas.ScreenRect().Min.x, 0.01f);
        EXPECT_NEAR(actual.Size.x, canvas.ScreenRect().Size.x, 0.01f);
        EXPECT_NEAR(actual.Size.y, 1920.0f, 0.01f);
        // In landscape, pixel 1 lies at (1 - 656.25) / 0.5625, about -1165 units, well outside the
        // column. Only the widened backdrop can be hit there.
        EXPECT_TRUE(Ui.IsPointerOver({1.0f, 1.0f}));
        EXPECT_TRUE(Ui.IsPointerOver({static_cast<float>(width) - 1.0f, 1.0f}));
    }
}

}  // namespace
}  // namespace engine
