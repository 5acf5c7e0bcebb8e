#pragma once
// A short mono sound held in memory: 32-bit float samples in -1..1 at SampleRate.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    std::string Name;
    int SampleRate = 44100;
    std::vector<float> Samples;

    float Seconds() const {
        return static_cast<float>(Samples.size()) / static_cast<float>(SampleRate);
    }
};

using SoundClipPtr = std::shared_ptr<const SoundClip>;

}  // namespace engine
