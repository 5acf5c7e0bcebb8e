#pragma once
// The seedable random source behind every draw of the engine and the game.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace engine {

class Random {
public:
    // The seed of a source no one seeded.
    static constexpr std::uint32_t kDefaultSeed = std::mt19937::default_seed;

    explicit Random(std::uint32_t seed = kDefaultSeed) : _engine(seed) {}

    void Seed(std::uint32_t seed) { _engine.seed(seed); }
    // The whole state as text, to go on from exactly here later or elsewhere.
    std::string State() const;
    // Throws std::invalid_argument, leaving the state as it was, for a text State did not write.
    void SetState(std::string_view state);

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    // The process-wide source, seeded by the command line.
    static Random& Shared();

private:
    std::mt19937 _engine;
};

}  // namespace engine
