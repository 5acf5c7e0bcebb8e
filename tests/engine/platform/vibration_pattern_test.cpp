/*
 * Checks the millisecond lists that the vibration functions return for named haptics and for
 * continuous ones given by intensity and seconds. ExpectPlayable tests the shape of a list, while
 * Sum and OnTime reduce it to numbers that can be compared with expected totals.
 */
#include "engine/platform/vibration_pattern.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

namespace engine {
namespace {

int Sum(const std::vector<int>& pattern) {
    return std::accumulate(pattern.begin(), pattern.end(), 0);
}

// Steps over every second entry, because even indexes are buzzing and odd ones are pauses.
int OnTime(const std::vector<int>& pattern) {
    int on = 0;
    for (std::size_t i = 0; i < pattern.size(); i += 2) {
        on += pattern[i];
    }
    return on;
}

// A vibration API reads on, off, on...: a pattern that ended on a pause or held a zero or
// negative time would be a fault on the device.
void ExpectPlayable(const std::vector<int>& pattern) {
    // An odd count means the list starts and ends on a buzz; it also rejects an empty list.
    EXPECT_EQ(pattern.size() % 2, 1u);
    for (int milliseconds : pattern) {
        EXPECT_GT(milliseconds, 0);
    }
}

TEST(VibrationPatternTest, EveryHapticButNoneIsPlayable) {
    for (HapticType type :
         {HapticType::Selection, HapticType::Success, HapticType::Warning, HapticType::Failure,
          HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact,
          HapticType::RigidImpact, HapticType::SoftImpact}) {
        SCOPED_TRACE(static_cast<int>(type));
        ExpectPlayable(VibrationPattern(type));
    }
    EXPECT_TRUE(VibrationPattern(HapticType::None).empty());
    ExpectPlayable(PlainVibrationPattern());
    EXPECT_LT(OnTime(VibrationPattern(HapticType::LightImpact)),
              OnTime(VibrationPattern(HapticType::HeavyImpact)));
}

TEST(VibrationPatternTest, AContinuousHapticLastsItsDurationAtItsShareOfTime) {
    struct Case {
        float Intensity;
        float Seconds;
        int Milliseconds;
        int OnMilliseconds;
    };
    // The totals fit 20 ms periods with the last pause dropped: 0.55 for 500 ms gives 25 periods
    // of 11 on and 9 off, so 275 on and 500 - 9 = 491 in all. Intensity 2 counts as 1, 0.01 still
    // buzzes 1 ms per period, and 60 s is cut to 5000 ms.
    const Case cases[] = {
        {1.0f, 0.5f, 500, 500}, {2.0f, 0.25f, 250, 250}, {0.55f, 0.5f, 491, 275},
        {0.5f, 0.1f, 90, 50},   {0.01f, 0.2f, 181, 10},  {1.0f, 60.0f, 5000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Intensity << " for " << c.Seconds << " s");
        const std::vector<int> pattern = ContinuousVibrationPattern(c.Intensity, c.Seconds);
        ExpectPlayable(pattern);
        EXPECT_EQ(Sum(pattern), c.Milliseconds);
        EXPECT_EQ(OnTime(pattern), c.OnMilliseconds);
    }
}

TEST(VibrationPatternTest, NothingToFeelGivesNoPattern) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails every ordered comparison, so it needs its own cases beside zero and negative
    // input.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f},  {-1.0f, 1.0f}, {1.0f, 0.0f},
                                             {1.0f, -2.0f}, {nan, 1.0f},   {1.0f, nan}};
    for (const auto& [intensity, seconds] : cases) {
        EXPECT_TRUE(ContinuousVibrationPattern(intensity, seconds).empty())
            << intensity << " for " << seconds << " s";
    }
}

}  // namespace
}  // namespace engine
