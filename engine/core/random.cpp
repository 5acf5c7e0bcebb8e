#include "engine/core/random.h"

#include <cmath>

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    std::uniform_int_distribution<int> distribution(min, maxExclusive - 1);
    return distribution(_engine);
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    // Closed interval: the distribution's half-open upper end is nudged past max.
    std::uniform_real_distribution<float> distribution(min, std::nextafter(max, max + 1.0f));
    return std::fmin(distribution(_engine), max);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
