/*
 * Checks what the application systems' init leaves behind: seeded or kept settings, the menu's
 * toggles and high score, the filled pools, the progress bar and the colour of the basket numbers.
 * Stored settings and themes are written before Start, because the init reads them there. No frame
 * is run afterwards, so the requests meant for the first frame can still be counted and the pooled
 * objects are seen as the init made them.
 */
#include "game/startup/initialize_application_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/color.h"
#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/rigidbody.h"
#include "game/links/mono_entities_pool.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/link_records.h"
#include "game/records/theme_slots.h"
#include "game/services/basket_number_color.h"
#include "game/services/stored_theme.h"
#include "tests/game/startup/frame_fixture.h"

namespace game {
namespace {

using engine::EcsExtensionsUtilities;

class InitializeApplicationSystemsTest : public FrameFixture {};

TEST_F(InitializeApplicationSystemsTest, FreshInstallSeedsTheSettingsAndShowsThemOnTheMenu) {
    Start();
    // Has tells a value written by the init from one that is only a default on reading. The
    // vibration setting is written, while the flashlight and the high score stay unwritten and
    // still show as off and 0.
    EXPECT_TRUE(Store.Has("IsVibrationsOn"));
    EXPECT_TRUE(Settings().IsVibrationsOn());
    EXPECT_EQ(Settings().BattlePassNumber(), -1);
    EXPECT_EQ(Settings().MissThrows(), 3);
    EXPECT_FALSE(Store.Has("IsFlashlightOn"));
    EXPECT_FALSE(Store.Has("HighScore"));
    EXPECT_TRUE(MenuScreen->VibrationToggle->IsOn());
    EXPECT_FALSE(MenuScreen->FlashlightToggle->IsOn());
    EXPECT_EQ(SceneContext->Canvas.HighScoreLabel->Text(), "0");
}

// One set of settings as an earlier session could have left it; Name becomes the test's suffix.
struct StoredSettingsCase {
    const char* Name;
    bool IsVibrationsOn;
    bool IsFlashlightOn;
    int HighScore;
    // A stored 0 is a real value and not a missing one: the NoMissThrowsLeft case fails if the
    // start seeds it back to 3.
    int MissThrows;
    // The value -1 is also what a fresh install is seeded with.
    int BattlePassNumber;
};

class StoredSettingsTest : public FrameFixture,
                           public ::testing::WithParamInterface<StoredSettingsCase> {};

TEST_P(StoredSettingsTest, StoredValuesSurviveTheStartAndShowOnTheMenu) {
    const StoredSettingsCase& stored = GetParam();
    Settings().SetIsVibrationsOn(stored.IsVibrationsOn);
    Settings().SetIsFlashlightOn(stored.IsFlashlightOn);
    Settings().SetHighScore(stored.HighScore);
    Settings().SetMissThrows(stored.MissThrows);
    Settings().SetBattlePassNumber(stored.BattlePassNumber);
    Start();
    EXPECT_EQ(Settings().IsVibrationsOn(), stored.IsVibrationsOn);
    EXPECT_EQ(Settings().MissThrows(), stored.MissThrows);
    EXPECT_EQ(Settings().BattlePassNumber(), stored.BattlePassNumber);
    EXPECT_EQ(MenuScreen->VibrationToggle->IsOn(), stored.IsVibrationsOn);
    EXPECT_EQ(MenuScreen->FlashlightToggle->IsOn(), stored.IsFlashlightOn);
    EXPECT_EQ(SceneContext->Canvas.HighScoreLabel->Text(), std::to_string(stored.HighScore));
    const auto requests = All<SwitchFlashlightRequest>(AppWorld());
    // One request goes out in either case, so a stored "off" is applied as explicitly as a stored
    // "on".
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Get<SwitchFlashlightRequest>().IsTurnOn, stored.IsFlashlightOn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSettingsTest,
    ::testing::Values(StoredSettingsCase{"VibrationsOff", false, false, 0, 3, -1},
                      StoredSettingsCase{"NoMissThrowsLeft", true, false, 120, 0, 2},
                      StoredSettingsCase{"DarkModeAndRewards", true, true, 4096, 7, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InitializeApplicationSystemsTest, BothRequestsWaitForTheFirstFrame) {
    // No Frames call may follow, since the first frame would consume both requests.
    Start();
    const auto themeRequests = All<SetupCurrentThemeRequest>(AppWorld());
    ASSERT_EQ(themeRequests.size(), 1u);
    EXPECT_EQ(themeRequests[0].Get<SetupCurrentThemeRequest>().SetupThemeMode, SetupThemeMode::All);
    EXPECT_EQ(Count<SwitchFlashlightRequest>(AppWorld()), 1);
}

TEST_F(InitializeApplicationSystemsTest, PoolsHoldTenBallsAndAFieldOfBasketsParked) {
    Start();
    const auto balls = Instances("Ball");
    const auto baskets = Instances("Basket");
    EXPECT_EQ(balls.size(), 10u);
    // Twelve baskets fill the whole field: three stacks of four.
    EXPECT_EQ(baskets.size(), 12u);
    for (const auto* objects : {&balls, &baskets}) {
        for (engine::SceneObject* object : *objects) {
            const engine::Vector3 position = object->GetTransform().Position();
            EXPECT_EQ(position, MonoEntitiesPool::kParkPosition) << object->Name();
            // A parked object has no live entity; it gets one only when Take is called with it.
            EXPECT_FALSE(EcsExtensionsUtilities::NotNullAndAlive(
                object->GetComponent<MonoEntity>()->Entity()));
            // Only objects that have a body are checked. A kinematic body ignores gravity, so it
            // stays at the park position.
            if (auto* body = object->GetComponent<engine::Rigidbody>()) {
                EXPECT_TRUE(body->IsKinematic());
            }
        }
    }
    EXPECT_EQ(Count<TransformLink>(AppWorld()), 0);
    EXPECT_EQ(Count<BasketReferencesComponent>(AppWorld()), 0);
}

TEST_F(InitializeApplicationSystemsTest, PooledObjectsAreDressedWithTheStoredThemes) {
    // Only the ball and the shield get index 1. The cart is left alone and must come out as Cart0,
    // which shows that each slot is read by itself.
    StoreThemeIndex(Settings(), ThemeSlot::Ball, 1);
    StoreThemeIndex(Settings(), ThemeSlot::BasketShield, 1);
    Start();
    MonoEntity& ball = Startup->GetPools().BallPool.Take(AppWorld().NewEntity());
    EXPECT_EQ(ball.GetTransform().GetChild(0).Object().Name(), "BallModel1");
    MonoEntity& basket = Startup->GetPools().BasketPool.Take(AppWorld().NewEntity());
    const auto& meshes = *basket.Object().GetComponent<BasketMeshesMonoLink>();
    // Exactly one child means that dressing the basket left no second model in the container.
    ASSERT_EQ(meshes.shieldContainer->ChildCount(), 1);
    EXPECT_EQ(meshes.shieldContainer->GetChild(0).Object().Name(), "Shield1");
    ASSERT_EQ(meshes.cartContainer->ChildCount(), 1);
    EXPECT_EQ(meshes.cartContainer->GetChild(0).Object().Name(), "Cart0");
}

TEST_F(InitializeApplicationSystemsTest, ProgressBarStartsWithOneEmptyPoint) {
    Start();
    EXPECT_EQ(ProgressPoints(), 1);
    EXPECT_EQ(Bar->GetProgress(), 0);
}

// An accent hue and the label hue expected from it, both on a scale from 0 to 1.
struct HueCase {
    const char* Name;
    float AccentHue;
    float LabelHue;
};

class BasketNumberHueTest : public FrameFixture, public ::testing::WithParamInterface<HueCase> {
protected:
    // The accent has to be in the fixture's data before Start, so it is passed at construction;
    // GoogleTest makes GetParam available by then.
    BasketNumberHueTest()
        : FrameFixture(FrameSetup{3, 4, engine::HsvToRgb({GetParam().AccentHue, 0.8f, 0.9f}),
                                  engine::Color{0.5f, 0.5f, 0.5f, 1.0f}}) {}
};

TEST_P(BasketNumberHueTest, NumberLabelsTakeTheShiftedAccentHue) {
    Start();
    for (engine::SceneObject* basket : Instances("Basket")) {
        engine::Label* label = nullptr;
        // The basket is still parked and has no entity to ask for its references, so the label is
        // looked up by the name of the child object.
        for (int i = 0; i < basket->GetTransform().ChildCount(); ++i) {
            engine::SceneObject& child = basket->GetTransform().GetChild(i).Object();
            if (child.Name() == "NumberLabel") {
                label = child.GetComponent<engine::Label>();
            }
        }
        ASSERT_NE(label, nullptr);
        const engine::Hsv hsv = engine::RgbToHsv(label->Color);
        // The tolerance covers the rounding of the trip from HSV to RGB and back.
        EXPECT_NEAR(hsv.h, GetParam().LabelHue, 2e-3f);
        EXPECT_NEAR(hsv.s, 0.8f, 2e-3f);
        EXPECT_NEAR(hsv.v, 0.9f, 2e-3f);
        EXPECT_FLOAT_EQ(label->Color.a, 1.0f);
    }
}

// The shift is 18/255, about 0.071. Below one half it is subtracted, so 0.25 gives about 0.179.
// From one half on it is added, so 0.5 gives about 0.571, and 0.95 gives about 1.021, which wraps
// to 0.021.
INSTANTIATE_TEST_SUITE_P(Cases, BasketNumberHueTest,
                         ::testing::Values(HueCase{"BelowHalf", 0.25f, 0.25f - 18.0f / 255.0f},
                                           HueCase{"Half", 0.5f, 0.5f + 18.0f / 255.0f},
                                           HueCase{"WrapsPastOne", 0.95f,
                                                   0.95f + 18.0f / 255.0f - 1.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InitializeApplicationSystemsTest, DarkModeLabelsFollowTheDarkAccent) {
    Settings().SetIsFlashlightOn(true);
    Start();
    // The expected colour comes from the same BasketNumberColor function, so this test checks
    // which accent is picked, while the hue cases above check the shift.
    const engine::Color expected = BasketNumberColor(engine::Color{0.9f, 0.1f, 0.6f, 1.0f});
    MonoEntity& basket = Startup->GetPools().BasketPool.Take(AppWorld().NewEntity());
    // Take has bound the basket to an entity, so the label can be reached through its component
    // here.
    const auto& references =
        EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(basket.Entity());
    EXPECT_NEAR(references.NumberLabel->Color.r, expected.r, 1e-4f);
    EXPECT_NEAR(references.NumberLabel->Color.g, expected.g, 1e-4f);
    EXPECT_NEAR(references.NumberLabel->Color.b, expected.b, 1e-4f);
}

}  // namespace
}  // namespace game
