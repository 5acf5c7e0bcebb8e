/*
 * Checks the colour arithmetic against known values: RGB to HSV and back, hues outside 0 to 1,
 * contrast ratios and the layering of one colour over another. Hue is a fraction of the full
 * circle, so green lies at 1/3 and blue at 2/3.
 */
#include "engine/core/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct HsvCase {
    Color rgb;
    Hsv hsv;
};

class HsvConversion : public testing::TestWithParam<HsvCase> {};

// Each direction starts from the table's value, not from the other's result, so two errors cannot
// cancel out. HSV holds no alpha here, and the colour comes back opaque.
TEST_P(HsvConversion, GoesBothWays) {
    const HsvCase& c = GetParam();
    const Hsv hsv = RgbToHsv(c.rgb);
    EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
    EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
    EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
    const Color back = HsvToRgb(c.hsv);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    EXPECT_FLOAT_EQ(back.a, 1.0f);
}

// Greys and black have no hue and are expected to give 0. In the last case the largest channel is
// 0.4 and the spread 0.3, so saturation is 0.3 / 0.4 = 0.75 and hue is (2 + (0.1 - 0.25) / 0.3) /
// 6 = 0.25.
INSTANTIATE_TEST_SUITE_P(Colors, HsvConversion,
                         testing::Values(HsvCase{{1, 0, 0, 1}, {0, 1, 1}},
                                         HsvCase{{0, 1, 0, 1}, {1.0f / 3, 1, 1}},
                                         HsvCase{{0, 0, 1, 1}, {2.0f / 3, 1, 1}},
                                         HsvCase{{1, 0, 1, 1}, {5.0f / 6, 1, 1}},
                                         HsvCase{{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
                                         HsvCase{{0, 0, 0, 1}, {0, 0, 0}},
                                         HsvCase{{0.25f, 0.4f, 0.1f, 1}, {0.25f, 0.75f, 0.4f}}));

// Hue -0.05 must match 0.95, and 1.02 must match 0.02.
TEST(HsvToRgb, WrapsHueAroundTheCircle) {
    const Color below = HsvToRgb({-0.05f, 1, 1});
    const Color same = HsvToRgb({0.95f, 1, 1});
    EXPECT_NEAR(below.r, same.r, 1e-5f);
    EXPECT_NEAR(below.b, same.b, 1e-5f);
    const Color above = HsvToRgb({1.02f, 1, 1});
    const Color wrapped = HsvToRgb({0.02f, 1, 1});
    EXPECT_NEAR(above.g, wrapped.g, 1e-5f);
}

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

TEST(ContrastRatio, FollowsTheLegibilityGuidelines) {
    struct Case {
        Color A;
        Color B;
        float Ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) in luminance: white and black give 1.05 /
    // 0.05 = 21 in either order, and equal colours give 1.
    const Case cases[] = {
        {Color::Black(), Color::White(), 21.0f},     {Color::White(), Color::Black(), 21.0f},
        {Rgb(119, 119, 119), Color::White(), 4.48f}, {Rgb(0, 0, 255), Color::White(), 8.59f},
        {Rgb(43, 52, 67), Rgb(45, 50, 58), 1.03f},   {Rgb(200, 10, 90), Rgb(200, 10, 90), 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.01f);
    }
    EXPECT_FLOAT_EQ(RelativeLuminance(Color::White()), 1.0f);
    EXPECT_FLOAT_EQ(RelativeLuminance(Color::Black()), 0.0f);
}

TEST(Composite, DrawsTheUpperColourWithItsAlphaOverAnOpaqueOne) {
    // The lower colour comes first: 1 * 0.75 + 0 * 0.25 = 0.75.
    const Color mixed = Composite(Color::White(), Color::Black().WithAlpha(0.25f));
    EXPECT_FLOAT_EQ(mixed.r, 0.75f);
    EXPECT_FLOAT_EQ(mixed.b, 0.75f);
    EXPECT_FLOAT_EQ(mixed.a, 1.0f);
}

}  // namespace
}  // namespace engine
