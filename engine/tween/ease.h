#pragma once
// Named easing curves: how a tween's linear progress through its duration maps to the share
// of the way from its start value to its end value.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Used by every tween that is given no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The overshoot of the Back eases and the amplitude of the Elastic ones unless told otherwise.
inline constexpr float kDefaultOvershoot = 1.70158f;
// The elastic period, as a share of the duration, when none is given.
inline constexpr float kDefaultElasticPeriod = 0.3f;

// Eased value of progress t (clamped to [0, 1]); every curve gives 0 at 0 and 1 at 1.
// overshootOrAmplitude is the Back overshoot or the Elastic amplitude (below 1 counts as 1);
// period is the Elastic oscillation period as a share of the duration.
float ApplyEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                float period = kDefaultElasticPeriod);

}  // namespace engine
