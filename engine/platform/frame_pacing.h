#pragma once
// When the next frame is due, given when this one was due and when it ended, in ticks of a
// monotonic counter. Keeps a steady rate while frames fit the period, and never makes a frame
// that came in late wait: a machine slower than the target runs as fast as it can.

#include <cstdint>

namespace engine {

// The time to wait until after a frame; it is in the past (no wait) when the frame ran late.
// Lateness under a period is made up by the frames that follow; a frame a whole period or more
// behind starts the count afresh from now, so a stall brings no burst of hurried frames. A
// deadline more than a period ahead (the counter stepped back) is brought back to one period.
std::uint64_t NextFrameDeadline(std::uint64_t deadline, std::uint64_t now, std::uint64_t period);

}  // namespace engine
