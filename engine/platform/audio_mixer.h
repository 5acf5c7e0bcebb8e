#pragma once
// Mixes the clips that are playing into one mono stream: each voice at its volume and pitch
// (resampled to the output rate), the sum kept inside -1..1 by a soft knee. Nothing is
// allocated once it is made, so a frame of audio costs no heap work.

#include <vector>

#include "engine/platform/sound_clip.h"

namespace engine {

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate, int maxVoices = 16);

    // When every voice is busy the oldest one makes room.
    void Play(const SoundClipPtr& clip, float volume, float pitch);
    // Writes count samples and moves the voices on; finished voices are dropped.
    void Mix(float* out, int count);

    int ActiveVoices() const;
    int SampleRate() const { return _sampleRate; }

private:
    struct Voice {
        SoundClipPtr Clip;
        double Position = 0.0;  // in the clip's samples
        double Step = 1.0;      // clip samples per output sample
        float Volume = 1.0f;
        unsigned long long Started = 0;
    };

    int _sampleRate;
    std::vector<Voice> _voices;
    unsigned long long _played = 0;
};

}  // namespace engine
