#include "game/services/vibrator.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
    VibratorTest() : _store(_folder / "settings.json") { SettingsProvider::Bind(_store); }
    ~VibratorTest() override {
        Vibrator::Unbind();
        SettingsProvider::Unbind();
    }

    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    engine::RecordingHaptics Haptics;
};

TEST_F(VibratorTest, HapticsPassOnlyWhileVibrationsAreOn) {
    Vibrator::Bind(Haptics);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Haptics.Clear();
        SettingsProvider::SetIsVibrationsOn(on);
        Vibrator::Haptic(HapticType::HeavyImpact);
        Vibrator::ContinuousHaptic(0.55f, 0.3f, 0.5f);
        const std::vector<Request> expected =
            on ? std::vector<Request>{HapticType::HeavyImpact,
                                      engine::RecordingHaptics::Continuous{0.55f, 0.3f, 0.5f}}
               : std::vector<Request>{};
        EXPECT_EQ(Haptics.Requests(), expected);
    }
}

TEST_F(VibratorTest, MissingServiceMattersOnlyWhenVibrationsAreOn) {
    SettingsProvider::SetIsVibrationsOn(false);
    EXPECT_NO_THROW(Vibrator::Haptic(HapticType::Failure));
    SettingsProvider::SetIsVibrationsOn(true);
    EXPECT_THROW(Vibrator::Haptic(HapticType::Failure), std::logic_error);
    EXPECT_THROW(Vibrator::ContinuousHaptic(0.5f, 0.5f, 0.5f), std::logic_error);
}

}  // namespace
}  // namespace game
