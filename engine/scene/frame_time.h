#pragma once
// The clock of one frame, as the frame loop hands it to the scene.

#include <cstdint>

namespace engine {

struct FrameTime {
    float DeltaTime = 0.0f;           // game seconds since the previous frame (fixed in headless
                                      // runs; a long frame counts as the loop's longest)
    double Time = 0.0;                // sum of DeltaTime since start
    double RealTimeSinceStart = 0.0;  // wall-clock seconds since start, never fixed
    std::uint64_t FrameCount = 0;     // frames completed before this one
};

}  // namespace engine
