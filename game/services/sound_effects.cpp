/*
 * Sends every sound through the private Play, which checks the output, the bank and the player's
 * setting at each call and then passes clip, volume and pitch to the output. The merge chime
 * differs from the others only in its pitch, worked out from the basket's number.
 */
#include "game/services/sound_effects.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/services/settings_provider.h"

namespace game {

namespace {

// By ear: feedback of play sits under the merge chime and the reward.
constexpr std::array<float, kSoundIdCount> kVolumes{
    0.45f,  // Throw
    0.55f,  // Rim
    0.6f,   // Board
    0.5f,   // Net
    0.7f,   // Merge
    0.5f,   // Miss
    0.35f,  // Tap
    0.75f,  // Reward
};

}  // namespace

SoundEffects::SoundEffects(engine::AudioOutput* output, const SoundBank* bank,
                           const SettingsProvider& settings)
    : _output(output), _bank(bank), _settings(settings) {}

void SoundEffects::Play(SoundId id) {
    Play(id, 1.0f);
}

void SoundEffects::PlayMerge(int number) {
    Play(SoundId::Merge, MergePitch(number));
}

float SoundEffects::MergePitch(int number) {
    // bit_width minus 1 is the whole part of log2: 8 gives 3, so 2 semitones and a pitch of about
    // 1.12. Numbers up to 1 count as 2, which also keeps negatives out of the unsigned cast.
    const int exponent = number > 1 ? std::bit_width(static_cast<unsigned>(number)) - 1 : 1;
    // The cap of 24 is reached at 2^25, and the pitch stays at 4 from there on.
    const int semitones = std::clamp(exponent - 1, 0, kLargestMergeSemitones);
    return std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

void SoundEffects::Play(SoundId id, float pitch) {
    if (_output == nullptr || _bank == nullptr || !_settings.IsSoundOn()) {
        return;
    }
    // The id indexes both the clips and the volumes, so both must keep the order of the enum.
    _output->Play(_bank->Get(id), kVolumes[static_cast<std::size_t>(id)], pitch);
}

}  // namespace game
