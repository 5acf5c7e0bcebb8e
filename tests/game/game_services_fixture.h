#pragma once
// What the game reports to, kept for a test: the settings store and the analytics file in a
// temporary folder, recorded haptics behind the vibrator and recorded audio behind the sound
// effects, all reading settings on that store.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_haptics.h"
#include "engine/scene/scene.h"
#include "game/content/sound_bank.h"
#include "game/records/game_services.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/services/vibrator.h"
#include "tests/support/temporary_folder.h"

namespace game {

class GameServicesFixture : public ::testing::Test {
protected:
    GameServicesFixture() : Store(_folder / "settings.json"), Analytics(AnalyticsFile()) {}

    const std::filesystem::path& DataFolder() const { return _folder.Path(); }
    std::filesystem::path AnalyticsFile() const { return _folder / engine::Analytics::kFileName; }
    // The services an entry behaviour reports to, with the data folder and analytics above.
    GameServices Services() {
        GameServices services{DataFolder(), &Analytics};
        services.Settings = &_settings;
        services.Sounds = &Sounds;
        services.Vibration = &Vibration;
        return services;
    }
    // What the scene's behaviours look up.
    void RegisterServices(engine::Scene& scene) {
        scene.SetService<SettingsProvider>(&_settings);
        scene.SetService<SoundEffects>(&Sounds);
    }
    SettingsProvider& Settings() { return _settings; }

private:
    engine::TemporaryFolder _folder;

protected:
    engine::KeyValueStore Store;
    engine::Analytics Analytics;
    engine::RecordingHaptics Haptics;

private:
    SettingsProvider _settings{Store};

protected:
    Vibrator Vibration{Haptics, _settings};
    engine::RecordingAudio Audio;

private:
    const SoundBank _bank = BuildSoundBank();

protected:
    SoundEffects Sounds{&Audio, &_bank, _settings};
};

}  // namespace game
