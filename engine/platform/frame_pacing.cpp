/*
 * Steps a deadline by one period: with period 10, 100 becomes 110, but 120 when now is 120.
 */
#include "engine/platform/frame_pacing.h"

namespace engine {

std::uint64_t NextFrameDeadline(std::uint64_t deadline, std::uint64_t now, std::uint64_t period) {
    const std::uint64_t next = deadline + period;
    if (now >= next + period) {
        return now;
    }
    if (next > now + period) {
        return now + period;
    }
    return next;
}

}  // namespace engine
