#include "engine/platform/recording_haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The desktop records every haptic a session asks for; a long one keeps only the latest.
TEST(RecordingHapticsTest, KeepsTheLatestRequestsOnly) {
    RecordingHaptics haptics;
    for (std::size_t i = 0; i < 3 * RecordingHaptics::kMaxRequests; ++i) {
        haptics.Haptic(HapticType::LightImpact);
    }
    haptics.Vibrate();
    EXPECT_LE(haptics.Requests().size(), RecordingHaptics::kMaxRequests);
    EXPECT_GE(haptics.Requests().size(), RecordingHaptics::kMaxRequests / 2);
    EXPECT_EQ(haptics.Requests().back(), RecordingHaptics::Request(RecordingHaptics::Vibration{}));
}

}  // namespace
}  // namespace engine
