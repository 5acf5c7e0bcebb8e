/*
 * Measures frames on a steady clock, which changes to the system time cannot move.
 */
#include "engine/platform/frame_clock.h"

#include <algorithm>

namespace engine {

// The first measured delta runs from construction.
FrameClock::FrameClock(std::optional<float> fixedDeltaSeconds)
    : _fixedDelta(fixedDeltaSeconds), _start(Clock::now()), _previousFrame(_start) {}

float FrameClock::StartFrame() {
    const Clock::time_point now = Clock::now();
    const double measured = std::chrono::duration<double>(now - _previousFrame).count();
    _previousFrame = now;
    // A 2-second stall yields a third of a second; a fixed delta is not capped.
    return _fixedDelta ? *_fixedDelta : static_cast<float>(std::min(measured, kMaxDeltaSeconds));
}

double FrameClock::RealTimeSeconds() const {
    return std::chrono::duration<double>(Clock::now() - _start).count();
}

}  // namespace engine
