/*
 * Tests which clip, volume and pitch a sound event sends to the audio output, and the waveforms
 * that the sound bank builds. The fixture wires SoundEffects to a recording output, a real bank
 * and settings kept in a temporary folder; each play is then read back from the recording. Silence
 * has three causes here: the sound setting, a null output and a null bank.
 */
#include "game/services/sound_effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_audio.h"
#include "game/content/sound_bank.h"
#include "game/services/settings_provider.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

class SoundEffectsTest : public ::testing::Test {
protected:
    // The defaults are seeded in the body, once every member exists. Tests that play without
    // touching the setting rely on those defaults leaving sound on.
    SoundEffectsTest() : _store(_folder / "settings.json") { _settings.SeedDefaults(); }

    SettingsProvider& Settings() { return _settings; }

private:
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};

protected:
    engine::RecordingAudio Audio;
    const SoundBank Bank = BuildSoundBank();
    // Comes last because it is given the addresses of Audio and Bank and the settings, which must
    // already be built.
    SoundEffects Sounds{&Audio, &Bank, _settings};
};

TEST_F(SoundEffectsTest, EachEventPlaysItsOwnClip) {
    struct Case {
        SoundId Id;
        const char* Clip;
    };
    const Case cases[] = {{SoundId::Throw, "throw"}, {SoundId::Rim, "rim"},
                          {SoundId::Board, "board"}, {SoundId::Net, "net"},
                          {SoundId::Merge, "merge"}, {SoundId::Miss, "miss"},
                          {SoundId::Tap, "tap"},     {SoundId::Reward, "reward"}};
    for (const Case& c : cases) {
        // Drops the previous event's play, so the size check counts this event alone.
        Audio.Clear();
        Sounds.Play(c.Id);
        ASSERT_EQ(Audio.Plays().size(), 1u) << c.Clip;
        EXPECT_EQ(Audio.Plays()[0].Name, c.Clip);
        EXPECT_GT(Audio.Plays()[0].Volume, 0.0f);
        EXPECT_EQ(Audio.Plays()[0].Pitch, 1.0f);
    }
}

TEST_F(SoundEffectsTest, TheMergeChimeRisesASemitonePerDoublingUpToTwoOctaves) {
    // 2 is the base pitch and each doubling adds a twelfth of an octave. 1024 is nine doublings
    // above 2, hence 2^(9/12); 1 << 25 is 24 doublings, exactly pitch 4. 1 << 30 would be 28 or
    // more steps up but stays at 4.
    for (const int number : {2, 4, 1024, 1 << 25, 1 << 30}) {
        Sounds.PlayMerge(number);
    }
    ASSERT_EQ(Audio.Plays().size(), 5u);
    EXPECT_EQ(Audio.Plays()[0].Name, "merge");
    EXPECT_FLOAT_EQ(Audio.Plays()[0].Pitch, 1.0f);
    EXPECT_NEAR(Audio.Plays()[1].Pitch, std::pow(2.0f, 1.0f / 12.0f), 1e-5f);
    EXPECT_NEAR(Audio.Plays()[2].Pitch, std::pow(2.0f, 9.0f / 12.0f), 1e-5f);
    EXPECT_NEAR(Audio.Plays()[3].Pitch, 4.0f, 1e-5f);
    EXPECT_NEAR(Audio.Plays()[4].Pitch, 4.0f, 1e-5f);
}

TEST_F(SoundEffectsTest, SoundOffOrNoOutputIsSilent) {
    Settings().SetIsSoundOn(false);
    Sounds.Play(SoundId::Rim);
    Sounds.PlayMerge(8);
    EXPECT_TRUE(Audio.Plays().empty());
    // Sound is on again, so the silence below can come only from the null pointers.
    Settings().SetIsSoundOn(true);
    SoundEffects noOutput(nullptr, &Bank, Settings());
    SoundEffects noBank(&Audio, nullptr, Settings());
    EXPECT_NO_THROW(noOutput.Play(SoundId::Rim));
    EXPECT_NO_THROW(noBank.Play(SoundId::Rim));
    EXPECT_TRUE(Audio.Plays().empty());
}

TEST(SoundBankTest, EveryClipIsShortCleanAndTheSameOnEveryBuild) {
    const SoundBank first = BuildSoundBank(44100);
    const SoundBank second = BuildSoundBank(44100);
    for (std::size_t i = 0; i < kSoundIdCount; ++i) {
        const engine::SoundClip& clip = *first.Clips[i];
        SCOPED_TRACE(clip.Name);
        ASSERT_FALSE(clip.Samples.empty());
        EXPECT_EQ(clip.SampleRate, 44100);
        EXPECT_LE(clip.Seconds(), 1.0f);
        // A waveform that starts or stops away from zero is heard as a click.
        EXPECT_NEAR(clip.Samples.front(), 0.0f, 1e-3f);
        EXPECT_NEAR(clip.Samples.back(), 0.0f, 1e-3f);
        float peak = 0.0f;
        for (const float sample : clip.Samples) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
        // Exact equality of the samples: two builds at the same rate may not differ even by
        // rounding or random noise.
        EXPECT_EQ(clip.Samples, second.Clips[i]->Samples);
    }
}

}  // namespace
}  // namespace game
