/*
 * Checks that a shake stays within its strength on each axis, fades when asked, and puts the value
 * back exactly where it began. The parameterised test samples the offset every frame and keeps its
 * peak early and late in the run, while the plain tests cover the rate of direction changes and
 * the refusal of a zero vibrato. The shared random generator is seeded before the shakes that are
 * stepped, so each run sees the same directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

struct ShakeCase {
    const char* Name;
    ShakeSettings Settings;
};

class ShakeTest : public testing::TestWithParam<ShakeCase> {};

TEST_P(ShakeTest, StaysWithinStrengthAndEndsExactlyAtTheStart) {
    const ShakeSettings& settings = GetParam().Settings;
    Random::Shared().Seed(7);
    TweenManager manager;
    const Vector3 start{1.0f, -2.0f, 3.0f};
    Vector3 position = start;
    bool completed = false;
    manager.Shake([&] { return position; }, [&](Vector3 v) { position = v; }, settings)
        .OnComplete([&] { completed = true; });

    // 1/64 is exact in binary, so the frame times add up to the durations with no rounding.
    constexpr float kFrame = 1.0f / 64.0f;
    float firstHalfPeak = 0.0f;
    float lastTenthPeak = 0.0f;
    // Stops one frame short of the end: with a duration of 1 it makes 63 updates, and the update
    // after the loop is the 64th, which must finish the shake.
    for (float time = kFrame; time < settings.Duration; time += kFrame) {
        manager.Update(kFrame);
        const Vector3 offset = position - start;
        for (int axis = 0; axis < 3; ++axis) {
            // The small margin allows for rounding in the subtraction and interpolation.
            ASSERT_LE(std::abs(offset[axis]), settings.Strength[axis] + 1e-4f);
        }
        const float distance = glm::length(offset);
        if (time < settings.Duration / 2.0f) {
            firstHalfPeak = std::max(firstHalfPeak, distance);
        } else if (time > settings.Duration * 0.9f) {
            lastTenthPeak = std::max(lastTenthPeak, distance);
        }
    }
    manager.Update(kFrame);
    EXPECT_EQ(position, start);
    EXPECT_TRUE(completed);
    // Guards against a shake that passes the limit check by hardly moving.
    EXPECT_GT(firstHalfPeak, 0.2f * glm::length(settings.Strength));
    if (settings.FadeOut) {
        EXPECT_LT(lastTenthPeak, firstHalfPeak / 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shakes, ShakeTest,
    testing::Values(ShakeCase{"FadingOut", {1.0f, Vector3{0.5f}, 10.0f, 90.0f, true}},
                    ShakeCase{"Steady", {0.5f, Vector3{1.0f, 0.0f, 2.0f}, 20.0f, 45.0f, false}},
                    ShakeCase{"Slow", {2.0f, Vector3{0.3f}, 1.0f, 180.0f, true}}),
    [](const testing::TestParamInfo<ShakeCase>& info) { return info.param.Name; });

TEST(Shake, ChangesDirectionVibratoTimesPerSecond) {
    Random::Shared().Seed(3);
    TweenManager manager;
    Vector3 position{0.0f};
    manager.Shake([&] { return position; }, [&](Vector3 v) { position = v; },
                  {1.0f, Vector3{1.0f}, 10.0f, 0.0f, false});
    // With no randomness every jump reverses the direction, so the offset's sign along the
    // first direction flips at each of the nine inner waypoints.
    manager.Update(0.1f);
    const Vector3 first = position;
    int flips = 0;
    float previous = 1.0f;
    // Waypoints are 0.1 s apart. The first eight passes visit those at 0.2 to 0.9 and each flips
    // the sign. The ninth reaches the end, where the offset is zero and counts as not negative,
    // like the waypoint before it, so the total is 8.
    for (int i = 0; i < 9; ++i) {
        manager.Update(0.1f);
        const float along = glm::dot(position, first);
        flips += (along < 0.0f) != (previous < 0.0f) ? 1 : 0;
        previous = along;
    }
    EXPECT_EQ(flips, 8);
    EXPECT_EQ(position, Vector3{0.0f});
}

TEST(Shake, RejectsNonPositiveVibrato) {
    TweenManager manager;
    EXPECT_THROW(manager.Shake([] { return Vector3{0.0f}; }, [](Vector3) {},
                               {1.0f, Vector3{1.0f}, 0.0f, 90.0f, true}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace engine
