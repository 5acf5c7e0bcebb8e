#pragma once
// The wall clock of a frame driver: real time since the run began and the frame's delta,
// which is fixed when asked and otherwise measured, capped so a stall is not one huge step.

#include <chrono>
#include <optional>

namespace engine {

class FrameClock {
public:
    static constexpr double kMaxDeltaSeconds = 1.0 / 3.0;

    explicit FrameClock(std::optional<float> fixedDeltaSeconds);

    // Marks the start of a frame; returns its delta in seconds.
    float StartFrame();
    double RealTimeSeconds() const;

private:
    using Clock = std::chrono::steady_clock;

    std::optional<float> _fixedDelta;
    Clock::time_point _start;
    Clock::time_point _previousFrame;
};

}  // namespace engine
