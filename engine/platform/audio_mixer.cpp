/*
 * Mixes a fixed pool of voices, where a voice without a clip is free. Play fills a slot with a
 * clip and its playback rate; Mix adds up the voices, advances their positions, frees those that
 * ran out and limits the sum last, so loud overlaps bend instead of clipping.
 */
#include "engine/platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr float kKnee = 0.8f;

// Unchanged below the knee, then bending smoothly towards 1 without ever reaching it.
float SoftLimit(float sample) {
    const float magnitude = std::abs(sample);
    if (magnitude <= kKnee) {
        return sample;
    }
    // The slope is 1 at the knee, so the curve joins without a kink. A sum of 1.0 gives 0.8 + 0.2
    // * tanh(1), about 0.95.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, sample);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int maxVoices)
    : _sampleRate(sampleRate), _voices(static_cast<std::size_t>(maxVoices)) {
    if (sampleRate <= 0 || maxVoices <= 0) {
        throw std::invalid_argument("AudioMixer needs a positive sample rate and voice count");
    }
}

void AudioMixer::Play(const SoundClipPtr& clip, float volume, float pitch) {
    // A zero pitch would hold its voice forever and a negative one would read before the first
    // sample; Mix also relies on clips not being empty when it computes size() - 1.
    if (!clip || clip->Samples.empty() || pitch <= 0.0f) {
        return;
    }
    auto free = std::find_if(_voices.begin(), _voices.end(),
                             [](const Voice& voice) { return !voice.Clip; });
    if (free == _voices.end()) {
        free = std::min_element(_voices.begin(), _voices.end(), [](const Voice& a, const Voice& b) {
            return a.Started < b.Started;
        });
    }
    free->Clip = clip;
    free->Position = 0.0;
    // A 22050 Hz clip at pitch 1 on a 44100 Hz output advances 0.5 samples per output sample, so
    // every second output falls between two clip samples.
    free->Step = static_cast<double>(pitch) * clip->SampleRate / _sampleRate;
    free->Volume = std::clamp(volume, 0.0f, 1.0f);
    free->Started = ++_played;
}

void AudioMixer::Mix(float* out, int count) {
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : _voices) {
        if (!voice.Clip) {
            continue;
        }
        const std::vector<float>& samples = voice.Clip->Samples;
        const double last = static_cast<double>(samples.size() - 1);
        int i = 0;
        for (; i < count && voice.Position <= last; ++i) {
            const auto index = static_cast<std::size_t>(voice.Position);
            const auto fraction = static_cast<float>(voice.Position - static_cast<double>(index));
            // The loop stops beyond the last sample, so the 0 is used only exactly on it, where
            // fraction is 0: it prevents a read past the end without changing the sound.
            const float next = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
            out[i] += voice.Volume * (samples[index] + (next - samples[index]) * fraction);
            voice.Position += voice.Step;
        }
        if (voice.Position > last) {
            voice.Clip = nullptr;
        }
    }
    for (int i = 0; i < count; ++i) {
        out[i] = SoftLimit(out[i]);
    }
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [](const Voice& voice) { return voice.Clip; }));
}

}  // namespace engine
