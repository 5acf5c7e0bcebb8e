#pragma once
// Sound through SDL's default audio device, fed from the main thread: once a frame the device
// queue is topped up with the mix of the playing clips to a small lead, so nothing runs on
// SDL's audio thread and nothing locks. A late frame only lets the queue run dry for a moment.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/audio_mixer.h"
#include "engine/platform/audio_output.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
public:
    static constexpr float kLeadSeconds = 0.05f;

    // Null, after one warning line, when SDL's audio or the device cannot be opened; never
    // throws for that.
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate = 44100);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(const SoundClipPtr& clip, float volume, float pitch) override;
    void Update() override;

    int SampleRate() const { return _mixer.SampleRate(); }
    // Samples waiting in the device queue.
    int QueuedSamples() const;

private:
    SdlAudioOutput(std::uint32_t device, int sampleRate);

    std::uint32_t _device;
    AudioMixer _mixer;
    std::vector<float> _buffer;
};

}  // namespace engine
