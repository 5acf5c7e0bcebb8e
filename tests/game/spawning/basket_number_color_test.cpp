/*
 * Covers the colour of basket numbers in two parts. BasketNumberColor shifts the hue of a colour
 * and makes it opaque, which is checked by converting the result back to HSV. CurrentAccentColor
 * picks a colour from a theme library by the stored accent index and the flashlight setting, both
 * read anew at each call.
 */
#include "game/services/basket_number_color.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/key_value_store.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

constexpr float kTolerance = 1e-4f;

// The low alpha is deliberate input: a result with alpha 1 then proves that it was set and not
// carried over.
engine::Color FromHue(float hue) {
    return engine::HsvToRgb({hue, 0.8f, 0.9f}).WithAlpha(0.25f);
}

struct HueCase {
    float Hue;
    float Expected;
};

class BasketNumberColorHueTest : public ::testing::TestWithParam<HueCase> {};

TEST_P(BasketNumberColorHueTest, MovesTheHueAwayFromTheMiddleAndKeepsTheRest) {
    const engine::Color result = BasketNumberColor(FromHue(GetParam().Hue));
    const engine::Hsv hsv = engine::RgbToHsv(result);
    EXPECT_NEAR(hsv.h, GetParam().Expected, kTolerance);
    EXPECT_NEAR(hsv.s, 0.8f, kTolerance);
    EXPECT_NEAR(hsv.v, 0.9f, kTolerance);
    EXPECT_EQ(result.a, 1.0f);
}

// The shift is 18/255, about 0.071, downwards below 0.5 and upwards from 0.5 on. Results wrap into
// the 0 to 1 range: 0.95 becomes 1.021 and so 0.021, while 0.02 becomes -0.051 and so 0.949.
INSTANTIATE_TEST_SUITE_P(Hues, BasketNumberColorHueTest,
                         ::testing::Values(HueCase{0.25f, 0.25f - 18.0f / 255.0f},
                                           HueCase{0.5f, 0.5f + 18.0f / 255.0f},
                                           HueCase{0.95f, 0.95f + 18.0f / 255.0f - 1.0f},
                                           HueCase{0.02f, 1.02f - 18.0f / 255.0f}));

// Grey has no saturation, so turning its hue changes no channel; only the alpha does.
TEST(BasketNumberColorTest, GreyStaysGrey) {
    const engine::Color result = BasketNumberColor({0.4f, 0.4f, 0.4f, 0.5f});
    EXPECT_NEAR(result.r, 0.4f, kTolerance);
    EXPECT_NEAR(result.g, 0.4f, kTolerance);
    EXPECT_NEAR(result.b, 0.4f, kTolerance);
    EXPECT_EQ(result.a, 1.0f);
}

class CurrentAccentColorTest : public ::testing::Test {
protected:
    CurrentAccentColorTest() : _store(_folder / "settings.json") {}

    SettingsProvider& Settings() { return _settings; }

    static Theme WithAccents(engine::Color light, engine::Color dark) {
        Theme theme;
        theme.WithoutFlashlight.Colors.AccentColor = light;
        theme.WithFlashlight.Colors.AccentColor = dark;
        return theme;
    }

    // Four different colours, one for each pair of theme and mode, so a mix-up of index or mode
    // cannot pass unnoticed.
    const ThemesLibrary Library{
        {WithAccents({1, 0, 0, 1}, {0, 1, 0, 1}), WithAccents({0, 0, 1, 1}, {1, 1, 0, 1})}};

private:
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};
};

TEST_F(CurrentAccentColorTest, FollowsTheStoredThemeAndDarkModeAtEachCall) {
    // Nothing is stored yet, which counts as theme 0 in light mode.
    EXPECT_EQ(CurrentAccentColor(Settings(), Library), (engine::Color{1, 0, 0, 1}));
    Settings().SetIsFlashlightOn(true);
    EXPECT_EQ(CurrentAccentColor(Settings(), Library), (engine::Color{0, 1, 0, 1}));
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 1);
    EXPECT_EQ(CurrentAccentColor(Settings(), Library), (engine::Color{1, 1, 0, 1}));
}

TEST_F(CurrentAccentColorTest, AStoredIndexThatNamesNoThemeFails) {
    // The library holds indices 0 and 1, so 2 is the first one past its end. It must throw, not
    // fall back to another theme.
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 2);
    EXPECT_THROW(CurrentAccentColor(Settings(), Library), std::out_of_range);
}

}  // namespace
}  // namespace game
