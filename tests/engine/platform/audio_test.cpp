/*
 * Checks the mixing arithmetic on its own and then the SDL output that is fed from it. The mixer
 * tests play clips of one constant value, so the expected output is a plain product or sum that
 * can be compared sample by sample. The SDL tests choose the audio driver through an environment
 * variable, which must be set before the output is opened, and the fixture puts the variable back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/audio_mixer.h"
#include "engine/platform/sdl_audio_output.h"

namespace engine {
namespace {

// The default rate of 100 equals the rate of the mixers below, so one clip sample gives one output
// sample at pitch 1.
SoundClipPtr Constant(float value, int samples, int rate = 100) {
    auto clip = std::make_shared<SoundClip>();
    clip->Name = "constant";
    clip->SampleRate = rate;
    clip->Samples.assign(static_cast<std::size_t>(samples), value);
    return clip;
}

std::vector<float> Mixed(AudioMixer& mixer, int count) {
    std::vector<float> out(static_cast<std::size_t>(count));
    mixer.Mix(out.data(), count);
    return out;
}

TEST(AudioMixerTest, VoicesPlayAtTheirVolumeAndPitchAndAdd) {
    struct Case {
        const char* Name;
        float Volume;
        float Pitch;
        int ClipRate;
        int Voices;
        float Expected;
        int Length;  // output samples the clip of 10 lasts
    };
    const Case cases[] = {
        {"alone at its volume", 0.5f, 1.0f, 100, 1, 0.25f, 10},
        {"an octave up lasts half as long", 1.0f, 2.0f, 100, 1, 0.5f, 5},
        {"another rate is resampled", 1.0f, 1.0f, 50, 1, 0.5f, 20},
        {"two voices add", 0.5f, 1.0f, 100, 2, 0.5f, 10},
    };
    // Ten clip samples last 10 / pitch * 100 / clip rate output samples: pitch 2 gives 5, and a
    // clip rate of 50 gives 20. The 30 samples mixed outlast every case, so no voice may be left
    // at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AudioMixer mixer(100);
        for (int i = 0; i < c.Voices; ++i) {
            mixer.Play(Constant(0.5f, 10, c.ClipRate), c.Volume, c.Pitch);
        }
        const std::vector<float> out = Mixed(mixer, 30);
        EXPECT_NEAR(out[0], c.Expected, 1e-5f);
        // Near the end only a rough match is asked for, within 0.2, while the first sample must
        // match within 1e-5. Past the end the output must be exactly zero.
        EXPECT_NEAR(out[static_cast<std::size_t>(c.Length - 2)], c.Expected, 0.2f);
        EXPECT_EQ(out[static_cast<std::size_t>(c.Length + 1)], 0.0f);
        EXPECT_EQ(mixer.ActiveVoices(), 0);
    }
}

TEST(AudioMixerTest, TheOldestVoiceMakesRoomAndTheSumStaysInRange) {
    AudioMixer mixer(100, 2);
    mixer.Play(Constant(0.1f, 100), 1.0f, 1.0f);
    mixer.Play(Constant(0.2f, 100), 1.0f, 1.0f);
    mixer.Play(Constant(0.4f, 100), 1.0f, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    // The room is for two voices, so the 0.1 clip is dropped and 0.2 + 0.4 = 0.6 remains. Refusing
    // the newest instead would give 0.3.
    EXPECT_NEAR(Mixed(mixer, 1)[0], 0.6f, 1e-5f);

    // Sixteen full-scale voices add up to 16. The output has to stay at or below 1 and still be
    // loud, above 0.8.
    AudioMixer loud(100, 16);
    for (int i = 0; i < 16; ++i) {
        loud.Play(Constant(1.0f, 10), 1.0f, 1.0f);
    }
    for (const float sample : Mixed(loud, 10)) {
        EXPECT_LE(sample, 1.0f);
        EXPECT_GT(sample, 0.8f);
    }
}

class SdlAudioTest : public ::testing::Test {
protected:
    // Call it once per test and before opening the output: a second call would remember the first
    // driver as the previous one. Unset and empty are both kept as an empty string, and the
    // destructor unsets the variable for both.
    void SetDriver(const char* driver) {
        const char* before = std::getenv("SDL_AUDIODRIVER");
        _previous = before != nullptr ? before : "";
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~SdlAudioTest() override {
        if (_previous.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", _previous.c_str(), 1);
        }
    }

private:
    std::string _previous;
};

TEST_F(SdlAudioTest, ADeviceIsFedUpToTheLeadOnlyWhileSomethingPlays) {
    SetDriver("dummy");
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open();
    ASSERT_NE(output, nullptr);
    output->Update();
    EXPECT_EQ(output->QueuedSamples(), 0);
    output->Play(Constant(0.5f, 44100, 44100), 1.0f, 1.0f);
    output->Update();
    const int lead = static_cast<int>(output->SampleRate() * SdlAudioOutput::kLeadSeconds);
    // The lead is cut down to whole samples, so one more is allowed above it; below it the queue
    // may be up to 1024 samples short.
    EXPECT_GE(output->QueuedSamples(), lead - 1024);
    EXPECT_LE(output->QueuedSamples(), lead + 1);
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameIsSilentWithOneLine) {
    SetDriver("no-such-driver");
    LogCapture log;
    EXPECT_EQ(SdlAudioOutput::Open(), nullptr);
    EXPECT_TRUE(log.Contains("Sound is off")) << log.Text();
    // The first and the last newline are the same one, so the message takes a single line.
    EXPECT_EQ(log.Text().find('\n'), log.Text().rfind('\n')) << log.Text();
}

}  // namespace
}  // namespace engine
