#pragma once
// Where the game's sounds go: a device, a recorder for tests, or nothing at all.

#include "engine/platform/sound_clip.h"

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts the clip now; volume 0..1, pitch a playback-rate factor (2 is an octave up and
    // half as long). A null clip is ignored.
    virtual void Play(const SoundClipPtr& clip, float volume, float pitch) = 0;
    // Once a frame, on the main thread: feeds the device.
    virtual void Update() {}
};

}  // namespace engine
