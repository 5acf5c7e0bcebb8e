// Frame times a device can give mid-throw: a stall of several seconds, frames of zero time and
// a burst of both. Neither the ball, nor its goal or miss, nor the save after a goal is lost.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/game/play_fixture.h"

namespace game {
namespace {

struct TimingFault {
    const char* Name;
    std::function<void(engine::EngineRuntime&)> Frames;
};

void PrintTo(const TimingFault& fault, std::ostream* out) {
    *out << fault.Name;
}

class TimingFaultsTest : public PlayFixture, public ::testing::WithParamInterface<TimingFault> {
protected:
    // A throw, a short flight, the fault, and time enough for the ball to land.
    void ThrowThroughTheFault(const engine::Vector3& drag) {
        Drag(drag);
        Frames(20);
        GetParam().Frames(Runtime);
        Seconds(3.0f);
    }
};

TEST_P(TimingFaultsTest, AGoalScoresAndIsSaved) {
    SaveGame({{2}, {4}, {8}}, 4, 2);
    StartGame();
    ThrowThroughTheFault(DragInto(1));
    EXPECT_EQ(Tally.Goals, 1);
    EXPECT_EQ(Stacks()[1], std::vector<int>{8});
    EXPECT_EQ(Saves.GetSaveData().BasketsInStacks[1], std::vector<int>{8});
    EXPECT_EQ(NumberOf(ReadyBall()), 2) << "the next ball came up";
}

TEST_P(TimingFaultsTest, AMissCostsOneThrow) {
    Settings().SetMissThrows(3);
    StartGame();
    ThrowThroughTheFault(engine::Vector3(0.0f));
    EXPECT_EQ(Tally.Misses, 1);
    EXPECT_EQ(Settings().MissThrows(), 2);
    EXPECT_FALSE(ReadyBall().IsNull()) << "the next ball came up";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TimingFaultsTest,
    ::testing::Values(TimingFault{"AStallOfFiveSeconds",
                                  [](engine::EngineRuntime& runtime) { runtime.Step(5.0f); }},
                      TimingFault{"FramesOfZeroTime",
                                  [](engine::EngineRuntime& runtime) {
                                      for (int frame = 0; frame < 200; ++frame) {
                                          runtime.Step(0.0f);
                                      }
                                  }},
                      TimingFault{"StallsAndZerosInTurn",
                                  [](engine::EngineRuntime& runtime) {
                                      for (int frame = 0; frame < 20; ++frame) {
                                          runtime.Step(frame % 2 == 0 ? 0.0f : 1.5f);
                                      }
                                  }}),
    [](const ::testing::TestParamInfo<TimingFault>& info) { return info.param.Name; });

}  // namespace
}  // namespace game
