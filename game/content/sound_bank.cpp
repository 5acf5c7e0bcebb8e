#include "game/content/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace game {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.9f;
constexpr std::uint32_t kNoiseSeed = 2048u;

// A buffer of one effect, written by adding voices into it.
class Synth {
public:
    Synth(int sampleRate, float seconds)
        : _rate(static_cast<float>(sampleRate)),
          _samples(static_cast<std::size_t>(seconds * _rate)),
          _noise(kNoiseSeed) {}

    float Rate() const { return _rate; }
    std::size_t Size() const { return _samples.size(); }
    float TimeAt(std::size_t i) const { return static_cast<float>(i) / _rate; }

    // A sine whose frequency runs from `from` to `to` (Hz, exponentially) over `glide`
    // seconds, starting at `start`, fading out with the time constant `decay`.
    void Tone(float start, float from, float to, float glide, float amplitude, float decay) {
        float phase = 0.0f;
        for (std::size_t i = At(start); i < _samples.size(); ++i) {
            const float t = TimeAt(i) - start;
            const float along = glide > 0.0f ? std::min(t / glide, 1.0f) : 1.0f;
            const float frequency = from * std::pow(to / from, along);
            phase += kTwoPi * frequency / _rate;
            _samples[i] += amplitude * std::exp(-t / decay) * std::sin(phase);
        }
    }

    // A bell: a few partials over a fundamental, the higher ones dying first.
    void Bell(float start, float frequency, float amplitude, float decay) {
        constexpr float kPartials[][2] = {{1.0f, 1.0f}, {2.0f, 0.45f}, {3.0f, 0.2f}, {4.2f, 0.12f}};
        for (const auto& [ratio, weight] : kPartials) {
            Tone(start, frequency * ratio, frequency * ratio, 0.0f, amplitude * weight,
                 decay / ratio);
        }
    }

    // Band-limited noise: white noise through a low-pass whose cut-off runs from `lowFrom`
    // to `lowTo` and a high-pass at `high`, shaped by a rise of `attack` and a fall of `decay`.
    void Noise(float start, float lowFrom, float lowTo, float high, float amplitude, float attack,
               float decay) {
        std::uniform_real_distribution<float> white(-1.0f, 1.0f);
        float low = 0.0f;
        float lowOfHigh = 0.0f;
        const float length = TimeAt(_samples.size()) - start;
        for (std::size_t i = At(start); i < _samples.size(); ++i) {
            const float t = TimeAt(i) - start;
            const float cutoff = lowFrom + (lowTo - lowFrom) * std::min(t / length, 1.0f);
            low += OnePole(cutoff) * (white(_noise) - low);
            lowOfHigh += OnePole(high) * (low - lowOfHigh);
            const float envelope = std::min(t / attack, 1.0f) * std::exp(-t / decay);
            _samples[i] += amplitude * envelope * (low - lowOfHigh);
        }
    }

    // Peaks at kPeak, with short fades so the clip starts and ends at zero.
    engine::SoundClipPtr Finish(std::string name) {
        const float peak = std::transform_reduce(
            _samples.begin(), _samples.end(), 0.0f, [](float a, float b) { return std::max(a, b); },
            [](float sample) { return std::abs(sample); });
        const float gain = peak > 0.0f ? kPeak / peak : 0.0f;
        const std::size_t fadeIn = At(0.002f);
        const std::size_t fadeOut = std::min(At(0.01f), _samples.size());
        for (std::size_t i = 0; i < _samples.size(); ++i) {
            float shape = 1.0f;
            if (i < fadeIn) {
                shape = static_cast<float>(i) / static_cast<float>(fadeIn);
            }
            const std::size_t fromEnd = _samples.size() - 1 - i;
            if (fromEnd < fadeOut) {
                shape *= static_cast<float>(fromEnd) / static_cast<float>(fadeOut);
            }
            _samples[i] *= gain * shape;
        }
        auto clip = std::make_shared<engine::SoundClip>();
        clip->Name = std::move(name);
        clip->SampleRate = static_cast<int>(_rate);
        clip->Samples = std::move(_samples);
        return clip;
    }

private:
    std::size_t At(float seconds) const {
        return std::min(static_cast<std::size_t>(std::max(seconds, 0.0f) * _rate), _samples.size());
    }
    // The smoothing factor of a one-pole filter with this cut-off.
    float OnePole(float cutoff) const { return 1.0f - std::exp(-kTwoPi * cutoff / _rate); }

    float _rate;
    std::vector<float> _samples;
    std::mt19937 _noise;
};

engine::SoundClipPtr Throw(int rate) {
    Synth synth(rate, 0.32f);
    synth.Noise(0.0f, 900.0f, 2600.0f, 350.0f, 1.0f, 0.06f, 0.09f);
    return synth.Finish("throw");
}

engine::SoundClipPtr Rim(int rate) {
    Synth synth(rate, 0.45f);
    // Inharmonic partials ring like a thin steel hoop.
    synth.Tone(0.0f, 620.0f, 620.0f, 0.0f, 1.0f, 0.16f);
    synth.Tone(0.0f, 1480.0f, 1480.0f, 0.0f, 0.7f, 0.1f);
    synth.Tone(0.0f, 2330.0f, 2330.0f, 0.0f, 0.45f, 0.07f);
    synth.Tone(0.0f, 3710.0f, 3710.0f, 0.0f, 0.3f, 0.04f);
    synth.Noise(0.0f, 6000.0f, 6000.0f, 1500.0f, 0.5f, 0.001f, 0.008f);
    return synth.Finish("rim");
}

engine::SoundClipPtr Board(int rate) {
    Synth synth(rate, 0.25f);
    synth.Tone(0.0f, 170.0f, 85.0f, 0.09f, 1.0f, 0.06f);
    synth.Noise(0.0f, 1800.0f, 600.0f, 80.0f, 0.6f, 0.001f, 0.015f);
    return synth.Finish("board");
}

engine::SoundClipPtr Net(int rate) {
    Synth synth(rate, 0.36f);
    synth.Noise(0.0f, 3800.0f, 1500.0f, 700.0f, 1.0f, 0.035f, 0.1f);
    return synth.Finish("net");
}

engine::SoundClipPtr Merge(int rate) {
    // Low enough that two octaves up stays pleasant.
    Synth synth(rate, 0.6f);
    synth.Bell(0.0f, 392.0f, 1.0f, 0.35f);
    return synth.Finish("merge");
}

engine::SoundClipPtr Miss(int rate) {
    Synth synth(rate, 0.42f);
    synth.Tone(0.0f, 300.0f, 120.0f, 0.32f, 1.0f, 0.18f);
    synth.Tone(0.0f, 600.0f, 240.0f, 0.32f, 0.2f, 0.1f);
    return synth.Finish("miss");
}

engine::SoundClipPtr Tap(int rate) {
    Synth synth(rate, 0.045f);
    synth.Tone(0.0f, 1400.0f, 900.0f, 0.02f, 1.0f, 0.009f);
    synth.Noise(0.0f, 5000.0f, 5000.0f, 2000.0f, 0.25f, 0.0005f, 0.003f);
    return synth.Finish("tap");
}

engine::SoundClipPtr Reward(int rate) {
    Synth synth(rate, 0.9f);
    // C, E, G and the octave, each a bell a little after the last.
    constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        synth.Bell(0.09f * static_cast<float>(i), kNotes[i], i == 3 ? 1.0f : 0.75f, 0.3f);
    }
    return synth.Finish("reward");
}

}  // namespace

SoundBank BuildSoundBank(int sampleRate) {
    SoundBank bank;
    const auto set = [&bank](SoundId id, engine::SoundClipPtr clip) {
        bank.Clips[static_cast<std::size_t>(id)] = std::move(clip);
    };
    set(SoundId::Throw, Throw(sampleRate));
    set(SoundId::Rim, Rim(sampleRate));
    set(SoundId::Board, Board(sampleRate));
    set(SoundId::Net, Net(sampleRate));
    set(SoundId::Merge, Merge(sampleRate));
    set(SoundId::Miss, Miss(sampleRate));
    set(SoundId::Tap, Tap(sampleRate));
    set(SoundId::Reward, Reward(sampleRate));
    return bank;
}

}  // namespace game
