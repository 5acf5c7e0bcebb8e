#pragma once
// What the game reports to, kept for a test: the settings store and the analytics file in a
// temporary folder, and recorded haptics; the settings and the vibration gate are bound to
// them for the test's life.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_haptics.h"
#include "game/services/settings_provider.h"
#include "game/services/vibrator.h"
#include "tests/support/temporary_folder.h"

namespace game {

class GameServicesFixture : public ::testing::Test {
protected:
    GameServicesFixture() : Store(_folder / "settings.json"), Analytics(AnalyticsFile()) {
        SettingsProvider::Bind(Store);
        Vibrator::Bind(Haptics);
    }

    // A derived fixture destroys its scene first: its members go before these are unbound.
    ~GameServicesFixture() override {
        Vibrator::Unbind();
        SettingsProvider::Unbind();
    }

    const std::filesystem::path& DataFolder() const { return _folder.Path(); }
    std::filesystem::path AnalyticsFile() const { return _folder / engine::Analytics::kFileName; }

private:
    engine::TemporaryFolder _folder;

protected:
    engine::KeyValueStore Store;
    engine::Analytics Analytics;
    engine::RecordingHaptics Haptics;
};

}  // namespace game
