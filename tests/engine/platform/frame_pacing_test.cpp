/*
 * Checks NextFrameDeadline with a period of 100 counter units, first over a table of single calls
 * and then over a run in which each result is the next call's deadline.
 */
#include "engine/platform/frame_pacing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacingTest, LateFramesNeverWaitAndOnTimeFramesKeepTheRate) {
    constexpr std::uint64_t kPeriod = 100;
    struct Case {
        const char* What;
        std::uint64_t Deadline;
        std::uint64_t Now;
        std::uint64_t Expected;
    };
    const Case cases[] = {
        {"on time: waits for the next period", 1000, 1030, 1100},
        {"exactly at the next deadline", 1000, 1100, 1100},
        {"a little late: no wait, the schedule is kept", 1000, 1130, 1100},
        {"late by almost a period: still caught up", 1000, 1199, 1100},
        {"very late: no wait, counted afresh from now", 1000, 1200, 1200},
        {"a stall of many periods: no burst after it", 1000, 90000, 90000},
        {"the counter stepped back: waits one period at most", 90000, 1000, 1100},
        {"first frame, due when the run began", 0, 40, 100},
    };
    for (const Case& c : cases) {
        // The next deadline is the old one plus 100 while now is less than a period past it: at
        // 1199 it stays 1100, at 1200 it becomes now.
        const std::uint64_t next = NextFrameDeadline(c.Deadline, c.Now, kPeriod);
        EXPECT_EQ(next, c.Expected) << c.What;
        // Guards the stepped-back counter: 90000 + 100 would mean a wait of 89100.
        EXPECT_LE(next, c.Now + kPeriod) << c.What;
    }
}

TEST(FramePacingTest, FramesSlowerThanThePeriodRunBackToBack) {
    constexpr std::uint64_t kPeriod = 100;
    std::uint64_t deadline = 0;
    std::uint64_t now = 0;
    for (int frame = 0; frame < 50; ++frame) {
        // Each frame falls 30 further behind: the deadline is 100 at 130, 200 at 260, 300 at 390,
        // and at 520 the lag of 120 restarts the schedule from now.
        now += 130;
        deadline = NextFrameDeadline(deadline, now, kPeriod);
        EXPECT_LE(deadline, now) << "frame " << frame << " would sleep";
    }
}

}  // namespace
}  // namespace engine
