/*
 * Draws a zigzag of random offsets once, in the constructor, then interpolates along it and adds
 * the start value. As the offsets are kept, each loop of a tween repeats the same path. Capture
 * has to run before Render or Rewind, because both write values based on _start. Once the target
 * is dead, none of the three calls the getter or setter.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/random.h"

namespace engine {
namespace {

// Equal ranges of z cover equal areas of a unit sphere, so drawing z and the angle evenly does not
// crowd directions at the poles.
Vector3 RandomDirection(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2.0f * glm::pi<float>());
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

// The reverse of `previous`, turned by up to randomnessDegrees about a random axis.
Vector3 NextDirection(Random& random, const Vector3& previous, float randomnessDegrees) {
    Vector3 axis = glm::cross(previous, RandomDirection(random));
    // Parallel directions have a near-zero cross product and give no axis, so a fixed one that is
    // not close to previous stands in.
    if (glm::length(axis) < 1e-4f) {
        axis = glm::cross(previous, std::abs(previous.x) < 0.9f ? kRight : kUp);
    }
    const float degrees = random.Range(-randomnessDegrees, randomnessDegrees);
    return glm::normalize(AngleAxis(degrees, axis) * -previous);
}

std::vector<Vector3> ShakeOffsets(const ShakeSettings& settings) {
    // At least 2 jumps leave one offset between the zero ends, however short the shake. A vibrato
    // of 10 over 1 second gives 10 jumps and 11 offsets; with FadeOut, offset 5 has half the
    // strength.
    const int jumps =
        std::max(2, static_cast<int>(std::lround(settings.Vibrato * settings.Duration)));
    Random& random = Random::Shared();
    std::vector<Vector3> offsets(static_cast<std::size_t>(jumps) + 1, Vector3{0.0f});
    Vector3 direction = RandomDirection(random);
    for (int i = 1; i < jumps; ++i) {
        const float fade = settings.FadeOut ? 1.0f - static_cast<float>(i) / jumps : 1.0f;
        offsets[static_cast<std::size_t>(i)] = direction * settings.Strength * fade;
        direction = NextDirection(random, direction, settings.RandomnessDegrees);
    }
    return offsets;
}

}  // namespace

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const ShakeSettings& settings)
    : _getter(std::move(getter)), _setter(std::move(setter)) {
    _loopDuration = settings.Duration;
    if (!(settings.Vibrato > 0.0f) || !(settings.RandomnessDegrees >= 0.0f)) {
        throw std::invalid_argument(
            "shake needs a positive vibrato and a randomness of at least 0");
    }
    _offsets = ShakeOffsets(settings);
    // Linear progress keeps the jumps evenly spaced in time.
    Easing.Curve = Ease::Linear;
}

void ShakeTween::Capture() {
    if (!TargetDead()) {
        _start = _getter();
    }
}

void ShakeTween::Render(float loopTime) {
    if (TargetDead()) {
        return;
    }
    const float k = EasedProgress(loopTime);
    // Besides ending exactly on the start value, this keeps index + 1 below within the vector,
    // even for an ease that overshoots 1.
    if (k >= 1.0f) {
        _setter(_start);
        return;
    }
    // With 11 offsets, k = 0.25 gives position 2.5: halfway between offsets 2 and 3.
    const float position = std::max(0.0f, k) * static_cast<float>(_offsets.size() - 1);
    const auto index = static_cast<std::size_t>(position);
    const float within = position - static_cast<float>(index);
    _setter(_start + glm::mix(_offsets[index], _offsets[index + 1], within));
}

void ShakeTween::Rewind() {
    if (!TargetDead()) {
        _setter(_start);
    }
}

}  // namespace engine
