#pragma once
// The haptics of the device the program runs on, as the build's platform gives them: in a
// browser its vibration API; on a desktop, which has nothing to vibrate, a recording.

#include <memory>

#include "engine/platform/haptics.h"

namespace engine {

std::unique_ptr<Haptics> MakeDeviceHaptics();

}  // namespace engine
