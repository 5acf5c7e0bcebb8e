/*
 * Turns linear progress into eased progress with closed-form curves that keep no state between
 * calls. ApplyEase clamps the input and picks a curve, and the helpers rely on that clamp to stay
 * within their domain. In-out forms join two half-length curves at 0.5, while several out forms
 * mirror their in form as 1 - f(1 - t). Back and Elastic curves may leave the range 0 to 1 on the
 * way.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
float OutPower(float t, int power) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(power));
}
float InOutPower(float t, int power) {
    const float p = static_cast<float>(power);
    // The factor makes the halves meet: for power 2 at t = 0.5, the first gives 2 * 0.25 = 0.5 and
    // the second 1 - 1 / 2 = 0.5.
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p)
                    : 1.0f - std::pow(2.0f - 2.0f * t, p) / 2.0f;
}

float InExpo(float t) {
    // The power never reaches zero: at t = 0 it is still 2^-10, about 0.001, so the start is
    // pinned by hand. OutExpo pins its end for the same reason.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, 10.0f - 20.0f * t)) / 2.0f;
}

float InCirc(float t) {
    // The root needs t within -1 to 1, which ApplyEase's clamp ensures.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - std::pow(2.0f - 2.0f * t, 2.0f)) + 1.0f) / 2.0f;
}

float InBack(float t, float s) {
    // The subtracted square pulls the curve below 0 before it rises. With s = 1.70158 and t = 0.5
    // it gives about -0.088; with s = 0 it is a plain cubic.
    return (s + 1.0f) * t * t * t - s * t * t;
}
float OutBack(float t, float s) {
    const float u = t - 1.0f;
    // This is 1 - InBack(1 - t) written in u = t - 1, so it passes 1 before settling there.
    return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
}
float InOutBack(float t, float s) {
    // Both halves give 0.5 at the middle whatever k is, since k cancels out at u = 1 and u = -1.
    const float k = s * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((k + 1.0f) * u - k) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((k + 1.0f) * u + k) + 2.0f) / 2.0f;
}

// Four parabolas with one curvature. As n equals d squared, the first reaches 1 at t = 1 / d,
// about 0.364. Each later arc is shifted to its own lowest point and raised so that it starts and
// ends at 1; the second dips to 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                    : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// Penner's elastic: a sine decaying by powers of two, phase-shifted so that it leaves and
// reaches the axis at the ends.
struct Elastic {
    // Shift makes Amplitude * Sine(0) equal -1, which lets the curves meet their end values
    // without a jump.
    float Amplitude;
    float Period;
    float Shift;

    Elastic(float amplitude, float period) : Amplitude(amplitude), Period(period) {
        // Also prevents the divisions by Period in Sine from dividing by zero.
        if (Period <= 0.0f) {
            Period = kDefaultElasticPeriod;
        }
        // The arcsine below accepts at most 1, so smaller amplitudes are raised; a quarter period
        // is what the formula gives at exactly 1. Amplitude 2 with period 0.3 gives a shift of
        // 0.025.
        if (Amplitude < 1.0f) {
            Amplitude = 1.0f;
            Shift = Period / 4.0f;
        } else {
            Shift = Period / (2.0f * kPi) * std::asin(1.0f / Amplitude);
        }
    }

    float Sine(float u) const { return std::sin((u - Shift) * 2.0f * kPi / Period); }
};

float InElastic(float t, const Elastic& e) {
    // The decaying wave is small but not zero at its far end, so the exact end values are returned
    // directly.
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    const float u = t - 1.0f;
    return -e.Amplitude * std::pow(2.0f, 10.0f * u) * e.Sine(u);
}
float OutElastic(float t, const Elastic& e) {
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    return 1.0f + e.Amplitude * std::pow(2.0f, -10.0f * t) * e.Sine(t);
}
float InOutElastic(float t, const Elastic& e) {
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    const float u = 2.0f * t - 1.0f;
    // At u = 0 this is -0.5, so both branches give 0.5 where they meet.
    const float half = 0.5f * e.Amplitude * e.Sine(u);
    return u < 0.0f ? -half * std::pow(2.0f, 10.0f * u) : 1.0f + half * std::pow(2.0f, -10.0f * u);
}

}  // namespace

float ApplyEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Late or early progress is held at the ends, so a tween stepped past its duration lands on
    // its end value.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(kPi * t)) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return InBack(t, overshootOrAmplitude);
        case Ease::OutBack:
            return OutBack(t, overshootOrAmplitude);
        case Ease::InOutBack:
            return InOutBack(t, overshootOrAmplitude);
        case Ease::InElastic:
            return InElastic(t, Elastic(overshootOrAmplitude, period));
        case Ease::OutElastic:
            return OutElastic(t, Elastic(overshootOrAmplitude, period));
        case Ease::InOutElastic:
            return InOutElastic(t, Elastic(overshootOrAmplitude, period));
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
    }
    // Reached only by a value outside the enumerators, which is then treated as linear.
    return t;
}

}  // namespace engine
