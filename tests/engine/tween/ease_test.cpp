/*
 * Checks the easing curves that map a progress from 0 to 1 onto an eased value through ApplyEase.
 * A parameterised suite puts the whole list of curves through the shared rules: fixed ends,
 * clamped input and no jumps. The remaining tests look at single curves: known values, symmetry
 * within a family, overshoot, and the two extra arguments of the elastic curves, amplitude and
 * period.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// The suite runs on exactly this list, so a new curve has to be entered here by hand to be
// covered.
const std::vector<Ease> kAllEases = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

class EveryEase : public testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOne) {
    // The ends must be met although a plain formula may miss them: 2^(10(t - 1)), which fits the
    // InExpo value below, gives about 0.001 at t = 0.
    EXPECT_FLOAT_EQ(ApplyEase(GetParam(), 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ApplyEase(GetParam(), 1.0f), 1.0f);
}

TEST_P(EveryEase, ClampsProgressOutsideTheUnitRange) {
    // The progress is clamped, not the result, since some curves leave the unit range on purpose
    // in between.
    EXPECT_FLOAT_EQ(ApplyEase(GetParam(), -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(ApplyEase(GetParam(), 1.5f), 1.0f);
}

TEST_P(EveryEase, IsContinuous) {
    // Piecewise curves (InOut halves, bounces) must meet where their pieces join.
    constexpr int kSteps = 2000;
    // A step is 0.0005, so the limit of 0.05 allows slopes up to 100. That leaves room for steep
    // but unbroken curves: a quarter circle rises by about 0.032 in its last step. ASSERT stops at
    // the first break instead of reporting every later one.
    for (int i = 0; i < kSteps; ++i) {
        const float a = static_cast<float>(i) / kSteps;
        const float b = static_cast<float>(i + 1) / kSteps;
        ASSERT_LT(std::abs(ApplyEase(GetParam(), b) - ApplyEase(GetParam(), a)), 0.05f)
            << "between " << a << " and " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, testing::ValuesIn(kAllEases));

// One row of the table below; T is not the middle of the curve in every row.
struct Midpoint {
    Ease Curve;
    float T;
    float Expected;
};

TEST(Ease, KnownValues) {
    // An InOut curve is the In curve at half size, then its mirror image. InOutQuad at 0.25 is
    // half of 0.5^2, or 0.125; InOutCubic at 0.75 is 1 - 0.5^3 / 2, or 0.9375.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuint, 0.5f, 1.0f / 32.0f},
        {Ease::OutQuint, 0.5f, 31.0f / 32.0f},
        {Ease::InOutQuint, 0.25f, 1.0f / 64.0f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 31.0f / 32.0f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Midpoint& c : cases) {
        // The curve is printed as its number to show which row failed.
        EXPECT_NEAR(ApplyEase(c.Curve, c.T), c.Expected, 1e-5f) << static_cast<int>(c.Curve);
    }
}

struct MirrorPair {
    Ease In;
    Ease Out;
    Ease InOut;
};

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
    const MirrorPair pairs[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const MirrorPair& pair : pairs) {
        // The samples 0.05, 0.15 and so on miss both the ends and the midpoint, where symmetry
        // would say little.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // Out is In turned by half a circle: for the quadratic pair at t = 0.25, 1 - 0.75^2
            // gives 0.4375.
            EXPECT_NEAR(ApplyEase(pair.Out, t), 1.0f - ApplyEase(pair.In, 1.0f - t), 1e-5f)
                << static_cast<int>(pair.Out) << " at " << t;
            // InOut is its own mirror image about (0.5, 0.5): InOutQuad gives 0.125 at 0.25 and
            // 0.875 at 0.75.
            EXPECT_NEAR(ApplyEase(pair.InOut, t), 1.0f - ApplyEase(pair.InOut, 1.0f - t), 1e-5f)
                << static_cast<int>(pair.InOut) << " at " << t;
        }
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    float backPeak = 0.0f;
    float elasticPeak = 0.0f;
    float inBackLow = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        backPeak = std::max(backPeak, ApplyEase(Ease::OutBack, t));
        elasticPeak = std::max(elasticPeak, ApplyEase(Ease::OutElastic, t));
        // The In form swings the other way, dipping below 0 near its start where the Out form
        // rises above 1.
        inBackLow = std::min(inBackLow, ApplyEase(Ease::InBack, t));
    }
    EXPECT_GT(backPeak, 1.05f);
    EXPECT_GT(elasticPeak, 1.05f);
    EXPECT_LT(inBackLow, -0.05f);
}

TEST(Ease, BounceStaysWithinTheUnitRange) {
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(ApplyEase(Ease::OutBounce, t), 0.0f);
        // The small margin allows for rounding where the bounce touches 1.
        EXPECT_LE(ApplyEase(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
}

TEST(Ease, ElasticAmplitudeBelowOneCountsAsOne) {
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
        // The third argument is the amplitude and the fourth the period. An amplitude of 0.001
        // must give the same curve as 1.
        EXPECT_FLOAT_EQ(ApplyEase(Ease::OutElastic, t, 0.001f, 1.0f),
                        ApplyEase(Ease::OutElastic, t, 1.0f, 1.0f));
        EXPECT_FLOAT_EQ(ApplyEase(Ease::InElastic, t, 0.5f, 0.3f),
                        ApplyEase(Ease::InElastic, t, 1.0f, 0.3f));
    }
}

TEST(Ease, ElasticPeriodSetsTheOscillation) {
    // With amplitude 1 the out-elastic crosses 1 every half period: 1 + 2^-10t * sin(...) .
    const float period = 0.4f;
    // The sine is shifted by a quarter period, 0.1 here, so it crosses zero at 0.1 + k * 0.2,
    // which is 0.3, 0.5 and 0.7 for the three values of k.
    const float quarter = period / 4.0f;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(ApplyEase(Ease::OutElastic, quarter + k * period / 2.0f, 1.0f, period), 1.0f,
                    1e-5f);
    }
    // At t = 0.2 the sine is at its peak, so the value is 1 + 2^-2 = 1.25.
    EXPECT_GT(ApplyEase(Ease::OutElastic, quarter + period / 4.0f, 1.0f, period), 1.0f);
}

}  // namespace
}  // namespace engine
