/*
 * Checks that haptic requests reach the device only while the vibration setting is on. One
 * Vibrator serves both passes, so the setting has to be looked up at each call and not kept from
 * construction.
 */
#include "game/services/vibrator.h"

#include <gtest/gtest.h>

#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_haptics.h"
#include "game/services/settings_provider.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

using Request = engine::RecordingHaptics::Request;
using engine::HapticType;

class VibratorTest : public ::testing::Test {
protected:
    // No defaults are seeded, since the test sets the vibration setting itself before each use.
    VibratorTest() : _store(_folder / "settings.json") {}

    SettingsProvider& Settings() { return _settings; }

    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};
    engine::RecordingHaptics Haptics;
    Vibrator Vibration{Haptics, _settings};
};

TEST_F(VibratorTest, HapticsPassOnlyWhileVibrationsAreOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Haptics.Clear();
        Settings().SetIsVibrationsOn(on);
        Vibration.Haptic(HapticType::HeavyImpact);
        Vibration.ContinuousHaptic(0.55f, 0.3f, 0.5f);
        // With the setting on, both calls must arrive in order and with their arguments unchanged;
        // with it off, neither the single nor the continuous one may.
        const std::vector<Request> expected =
            on ? std::vector<Request>{HapticType::HeavyImpact,
                                      engine::RecordingHaptics::Continuous{0.55f, 0.3f, 0.5f}}
               : std::vector<Request>{};
        EXPECT_EQ(Haptics.Requests(), expected);
    }
}

}  // namespace
}  // namespace game
