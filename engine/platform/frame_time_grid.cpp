/*
 * Rounds the running total, not each frame, so rounding errors never add up: totals of 10.4 and
 * 20.8 ticks give frames of 10 and 11.
 */
#include "engine/platform/frame_time_grid.h"

#include <cmath>

namespace engine {

float FrameTimeGrid::Next(float measuredSeconds) {
    _measuredSeconds += measuredSeconds;
    const std::int64_t ticks = std::llround(_measuredSeconds * kTicksPerSecond);
    const std::int64_t frameTicks = ticks - _ticks;
    _ticks = ticks;
    return static_cast<float>(static_cast<double>(frameTicks) / kTicksPerSecond);
}

}  // namespace engine
