/*
 * Checks the halving step that builds smaller texture levels, using small grey images whose
 * results can be worked out by hand. Each side is halved and rounded down, but does not fall below
 * 1.
 */
#include "engine/render/mip_levels.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// One grey byte per texel, spread to RGBA with the alpha opaque.
std::vector<std::uint8_t> Greys(const std::vector<std::uint8_t>& greys) {
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t grey : greys) {
        rgba.insert(rgba.end(), {grey, grey, grey, 255});
    }
    return rgba;
}

TEST(MipLevelsTest, EachLevelIsTheBilinearSampleAtItsTexelCentres) {
    struct Case {
        const char* What;
        int Width;
        int Height;
        std::vector<std::uint8_t> Level;
        int HalfWidth;
        int HalfHeight;
        std::vector<std::uint8_t> Half;
    };
    // In the 5 x 1 row each new texel spans 2.5 old ones, with centres at 1.25 and 3.75. The first
    // lies three quarters of the way from 0 to 40, giving 30, and the second a quarter of the way
    // from 200 to 240, giving 210. In the 3 x 1 row the centre falls on the middle texel, so 90
    // comes back unmixed.
    const Case cases[] = {
        {"2 x 2 averages all four", 2, 2, {0, 100, 200, 101}, 1, 1, {100}},
        {"4 x 2 averages pairs of columns", 4, 2, {0, 20, 40, 60, 0, 20, 40, 60}, 2, 1, {10, 50}},
        {"odd widths sample around the centre", 3, 1, {0, 90, 255}, 1, 1, {90}},
        {"a column halves its height only", 1, 4, {10, 30, 50, 70}, 1, 2, {20, 60}},
        {"a 5 x 1 row samples a quarter texel in from each end",
         5,
         1,
         {0, 40, 100, 200, 240},
         2,
         1,
         {30, 210}},
    };
    for (const Case& c : cases) {
        const PixelImage half = HalvedImage(c.Width, c.Height, Greys(c.Level));
        EXPECT_EQ(half.Width, c.HalfWidth) << c.What;
        EXPECT_EQ(half.Height, c.HalfHeight) << c.What;
        EXPECT_EQ(half.Rgba, Greys(c.Half)) << c.What;
    }
}

}  // namespace
}  // namespace engine
