#include "engine/platform/frame_time_grid.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

// Frames that jitter around 1/120 second all take exactly 1/120, and the game's clock stays
// within half a tick of the sum measured.
TEST(FrameTimeGridTest, JitteredFramesTakeOneTimeAndKeepToTheWallClock) {
    FrameTimeGrid grid;
    std::set<float> times;
    double measured = 0.0;
    double game = 0.0;
    for (int frame = 0; frame < 1000; ++frame) {
        const float delta = 1.0f / 120.0f + ((frame % 3) - 1) * 0.00004f;
        measured += delta;
        const float onGrid = grid.Next(delta);
        game += onGrid;
        times.insert(onGrid);
        EXPECT_NEAR(game, measured, 0.5 / FrameTimeGrid::kTicksPerSecond) << "frame " << frame;
    }
    EXPECT_EQ(times, (std::set<float>{1.0f / 120.0f}));
}

TEST(FrameTimeGridTest, AStallIsCaughtUpAndAFrameWithinATickTakesNone) {
    FrameTimeGrid grid;
    EXPECT_EQ(grid.Next(0.25f), 0.25f);
    EXPECT_EQ(grid.Next(0.00001f), 0.0f);
    EXPECT_EQ(grid.Next(1.0f / 60.0f), 1.0f / 60.0f);
}

}  // namespace
}  // namespace engine
