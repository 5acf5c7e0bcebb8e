// Cost of mixing one frame of sound (8 voices, 368 samples: 44.1 kHz at 120 frames a second)
// as a ratio against a plain loop summing the same 8 buffers at their volumes, and the
// allocations per mixed frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/platform/audio_mixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kVoices = 8;
constexpr int kFrameSamples = 368;

// Makes one second of a sine wave, as there are as many samples as the rate. The peak is 0.3, and
// 6.2831853 is one full turn in radians.
engine::SoundClipPtr Tone(float frequency) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->SampleRate = kRate;
    clip->Samples.resize(kRate);
    for (std::size_t i = 0; i < clip->Samples.size(); ++i) {
        clip->Samples[i] = 0.3f * std::sin(6.2831853f * frequency * static_cast<float>(i) / kRate);
    }
    return clip;
}

void BM_MixOneFrame(benchmark::State& state) {
    std::vector<engine::SoundClipPtr> clips;
    for (int i = 0; i < kVoices; ++i) {
        // Gives each voice its own pitch, from 220 Hz up to 1760 Hz for the eighth.
        clips.push_back(Tone(220.0f * static_cast<float>(i + 1)));
    }
    engine::AudioMixer mixer(kRate);
    std::vector<float> out(kFrameSamples);
    std::vector<float> plain(kFrameSamples);
    std::size_t plainAt = 0;
    double plainSeconds = 0.0;
    double mixSeconds = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // A clip lasts 44100 / 368, or about 120 frames, so the voices have to be started again
        // during the run. This happens before either clock starts and outside the allocation
        // count.
        if (mixer.ActiveVoices() < kVoices) {
            for (const auto& clip : clips) {
                mixer.Play(clip, 0.8f, 1.0f);
            }
        }
        auto begin = std::chrono::steady_clock::now();
        // The loop below adds into the buffer, so it must be cleared; the clearing counts as part
        // of the baseline's work.
        std::fill(plain.begin(), plain.end(), 0.0f);
        // Goes back to the start before a frame would read past the clip's end: after 119 frames
        // plainAt is 43792, and 43792 + 368 = 44160 exceeds 44100.
        if (plainAt + kFrameSamples > static_cast<std::size_t>(kRate)) {
            plainAt = 0;
        }
        for (const auto& clip : clips) {
            for (int s = 0; s < kFrameSamples; ++s) {
                plain[static_cast<std::size_t>(s)] += 0.8f * clip->Samples[plainAt + s];
            }
        }
        plainAt += kFrameSamples;
        plainSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

        // Opened after the baseline, so only the mixer's allocations are counted.
        const bench::AllocationScope scope;
        begin = std::chrono::steady_clock::now();
        mixer.Mix(out.data(), kFrameSamples);
        mixSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        allocations += scope.Count();
        // Makes both results count as used, so the compiler cannot drop the loops that wrote them.
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_us"] = plainSeconds / iterations * 1e6;
    state.counters["mix_us"] = mixSeconds / iterations * 1e6;
    // The framework's own time covers the baseline, the mixing and the restarts together, so the
    // comparison has to be read from these counters. A ratio of 2 means the mixer took twice as
    // long as the plain loop.
    state.counters["ratio"] = mixSeconds / plainSeconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
}

BENCHMARK(BM_MixOneFrame)->Name("MixOneFrame/8voices/368samples");

}  // namespace

BENCHMARK_MAIN();
