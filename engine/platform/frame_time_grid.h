#pragma once
// Measured frame times laid on a fine grid: each frame takes the whole ticks the wall clock
// crossed since the one before. The game's clock keeps to the wall clock within half a tick,
// and at a steady rate the frames mostly take the same time, so a recording of a windowed run
// keeps few times.

#include <cstdint>

namespace engine {

class FrameTimeGrid {
public:
    // 64 ticks to a frame at 120 a second, 128 at 60.
    static constexpr int kTicksPerSecond = 7680;

    // The frame's time on the grid, from the time measured for it.
    float Next(float measuredSeconds);

private:
    double _measuredSeconds = 0.0;
    std::int64_t _ticks = 0;
};

}  // namespace engine
