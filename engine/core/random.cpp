/*
 * Draws numbers from one Mersenne Twister engine and turns its state into text and back. Both
 * Range overloads advance that engine, so the order of draws decides every later value.
 */
#include "engine/core/random.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace engine {

int Random::Range(int min, int maxExclusive) {
    // An empty range returns before the engine is touched, so it uses up no draw.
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

std::string Random::State() const {
    std::ostringstream text;
    text << _engine;
    return text.str();
}

void Random::SetState(std::string_view state) {
    std::istringstream text{std::string(state)};
    std::mt19937 engine;
    text >> engine;
    // Extraction may stop right at the end of the text, where std::ws would set failbit and reject
    // a valid state.
    if (!text.fail() && !text.eof()) {
        text >> std::ws;
    }
    if (text.fail() || !text.eof()) {
        throw std::invalid_argument("not the state of a random source");
    }
    _engine = engine;
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
