/*
 * Gives the desktop build a new RecordingHaptics on each call, owned by the caller.
 */
#include "engine/platform/device_haptics.h"
#include "engine/platform/recording_haptics.h"

namespace engine {

std::unique_ptr<Haptics> MakeDeviceHaptics() {
    return std::make_unique<RecordingHaptics>();
}

}  // namespace engine
