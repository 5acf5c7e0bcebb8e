#pragma once
// An audio output that only remembers what was asked for: what tests read.

#include <string>
#include <vector>

#include "engine/platform/audio_output.h"

namespace engine {

class RecordingAudio : public AudioOutput {
public:
    struct Played {
        std::string Name;
        float Volume = 0.0f;
        float Pitch = 0.0f;
    };

    void Play(const SoundClipPtr& clip, float volume, float pitch) override {
        if (clip) {
            _plays.push_back({clip->Name, volume, pitch});
        }
    }

    const std::vector<Played>& Plays() const { return _plays; }
    void Clear() { _plays.clear(); }

private:
    std::vector<Played> _plays;
};

}  // namespace engine
