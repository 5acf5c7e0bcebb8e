#pragma once
// The one gate every sound of the game goes through; silent while the player has switched
// sound off, and without an output (headless runs, no audio device).

#include <array>
#include <cstddef>

#include "engine/platform/audio_output.h"

namespace game {

enum class SoundId { Throw, Rim, Board, Net, Merge, Miss, Tap, Reward };

inline constexpr std::size_t kSoundIdCount = 8;

// One clip per SoundId, made at start.
struct SoundBank {
    std::array<engine::SoundClipPtr, kSoundIdCount> Clips;

    const engine::SoundClipPtr& Get(SoundId id) const {
        return Clips[static_cast<std::size_t>(id)];
    }
};

class SettingsProvider;

class SoundEffects {
public:
    // A semitone higher per doubling of the number, up to two octaves above the chime of 2.
    static constexpr int kLargestMergeSemitones = 24;

    // The output, the bank and the settings must outlive the effects; without an output or a
    // bank, every sound is silent.
    SoundEffects(engine::AudioOutput* output, const SoundBank* bank,
                 const SettingsProvider& settings);

    void Play(SoundId id);
    // The merge chime for a basket that reached number, higher for higher numbers.
    void PlayMerge(int number);

    static float MergePitch(int number);

private:
    void Play(SoundId id, float pitch);

    engine::AudioOutput* _output;
    const SoundBank* _bank;
    const SettingsProvider& _settings;
};

}  // namespace game
