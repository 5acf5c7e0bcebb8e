/*
 * Loads the shipped assets and checks what comes out of them. A table of theme, part and lighting
 * drives one parameterised test that picks a prefab, instantiates it, runs a few frames and
 * requires a silent log. Those cases share one engine and one data set, made before the first case
 * and deleted after the last, so what a case leaves in the scene is seen by the next. Other tests
 * look at the templates, the tuning and the preview textures, and the last group feeds malformed
 * descriptions to the model factory and reads the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/cloth.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/part_previews.h"
#include "game/content/theme_model_factory.h"
#include "game/records/theme_slots.h"
#include "game/ui/trajectory_base.h"
#include "tests/game/content/content_fixture.h"

namespace game {
namespace {

// The order matters: Name uses the enumerator's value as an index into its array of words.
enum class Part { Ball, Cart, Shield, Background, BrakeLine, Trajectory };

struct PartCase {
    int ThemeIndex;
    Part Kind;
    bool Flashlight;
};

// Test names must be unique within a suite, so the name is built from the three fields: {2, Cart,
// false} gives "Theme2CartLight".
std::string Name(const ::testing::TestParamInfo<PartCase>& info) {
    static const char* kNames[] = {"Ball",       "Cart",      "Shield",
                                   "Background", "BrakeLine", "Trajectory"};
    return "Theme" + std::to_string(info.param.ThemeIndex) +
           kNames[static_cast<int>(info.param.Kind)] + (info.param.Flashlight ? "Dark" : "Light");
}

// Ball, cart and shield come from the theme itself and ignore the flashlight flag; the other three
// come from the asset set the flag selects. The result may be null, which the caller has to check.
engine::PrefabPtr PrefabOf(const Theme& theme, const PartCase& part) {
    const ThemeAssets assets = theme.GetAssetsByFlashlightFlag(part.Flashlight);
    switch (part.Kind) {
        case Part::Ball:
            return theme.BallPrefab;
        case Part::Cart:
            return theme.CartPrefab;
        case Part::Shield:
            return theme.ShieldPrefab;
        case Part::Background:
            return assets.BackgroundPrefab;
        case Part::BrakeLine:
            return assets.BrakeLinePrefab;
        case Part::Trajectory:
            return assets.TrajectoryPrefab;
    }
    return nullptr;
}

// One engine and one load for the whole table: each case removes what it made.
class ThemePartTest : public ::testing::TestWithParam<PartCase> {
protected:
    static void SetUpTestSuite() {
        Runtime = new engine::EngineRuntime(nullptr);
        // The loader needs the engine's scene, so the engine is created first. release() hands
        // ownership to the static pointer, and TearDownTestSuite deletes it.
        StaticData = LoadStaticData(Runtime->GetScene(), PROJECT_ASSETS_DIR).release();
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the data was loaded against the runtime's scene, so it goes
        // while that scene still exists.
        delete StaticData;
        delete Runtime;
    }

    static engine::Scene& Scene() { return Runtime->GetScene(); }
    static void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Runtime->Step(1.0f / 60.0f);
        }
    }

    static inline engine::EngineRuntime* Runtime = nullptr;
    static inline StaticDataProvider* StaticData = nullptr;
};

// Five themes ship; a sixth index would fail the first case of its row.
std::vector<PartCase> AllParts() {
    // Ball, cart and shield appear once per theme, since the flag does not affect them; the other
    // three appear light and dark. That makes 5 * (3 + 2 * 3) = 45 cases.
    std::vector<PartCase> cases;
    for (int theme = 0; theme < 5; ++theme) {
        for (Part part : {Part::Ball, Part::Cart, Part::Shield}) {
            cases.push_back({theme, part, false});
        }
        for (bool dark : {false, true}) {
            for (Part part : {Part::Background, Part::BrakeLine, Part::Trajectory}) {
                cases.push_back({theme, part, dark});
            }
        }
    }
    return cases;
}

TEST_P(ThemePartTest, InstantiatesAndRunsWithoutErrors) {
    const PartCase& part = GetParam();
    // An assertion that ends the test here keeps the index below from running past the library.
    ASSERT_LT(part.ThemeIndex, StaticData->ThemesLibrary.Count());
    const engine::PrefabPtr prefab = PrefabOf(StaticData->ThemesLibrary[part.ThemeIndex], part);
    // A theme may go without a background, so null skips the case; for the other kinds null is a
    // failure.
    if (part.Kind == Part::Background && prefab == nullptr) {
        GTEST_SKIP() << "this set has no scenery";
    }
    ASSERT_NE(prefab, nullptr);
    // Capture starts before Instantiate, so messages from building the object count as well as
    // those from the frames.
    engine::LogCapture log;
    engine::SceneObject& instance = Scene().Instantiate(*prefab);
    if (part.Kind == Part::Trajectory) {
        auto* trajectory = instance.GetComponent<TrajectoryBase>();
        ASSERT_NE(trajectory, nullptr);
        const int length = StaticData->GameStaticData.TrajectoryLength;
        // The count has to be set before the points, because an index at or beyond the count is
        // refused.
        trajectory->SetCount(length);
        for (int i = 0; i < length; ++i) {
            trajectory->SetPointPosition(i, engine::Vector3(0.1f * i, 0.0f, 0.0f));
        }
        // A line trajectory needs a single LineRenderer, while a dotted one needs a mesh for each
        // point: with a length of 30, 29 meshes would fail.
        const bool drawsSomething =
            instance.GetComponentInChildren<engine::LineRenderer>() != nullptr ||
            instance.GetComponentsInChildren<engine::MeshRenderer>().size() ==
                static_cast<std::size_t>(length);
        EXPECT_TRUE(drawsSomething);
    } else {
        EXPECT_FALSE(instance.GetComponentsInChildren<engine::MeshRenderer>().empty());
    }
    // The net of a basket is found by searching the cart's children for a Cloth, so a cart without
    // one would leave the basket with no net.
    if (part.Kind == Part::Cart) {
        EXPECT_NE(instance.GetComponentInChildren<engine::Cloth>(), nullptr);
    }
    StepFrames(3);
    EXPECT_EQ(log.Text(), "");
    Scene().DestroyImmediate(instance);
}

INSTANTIATE_TEST_SUITE_P(ShippedThemes, ThemePartTest, ::testing::ValuesIn(AllParts()), Name);

class StaticDataTest : public ContentFixture {};

TEST_F(StaticDataTest, ShippedAssetsFillEveryTemplateAndTheTuning) {
    const PrefabsLibrary& prefabs = StaticData->PrefabsLibrary;
    for (const engine::PrefabPtr& prefab :
         {prefabs.Ball, prefabs.Basket, prefabs.Cross, prefabs.PlusNumber, prefabs.FireParticles,
          prefabs.SmokeParticles}) {
        EXPECT_NE(prefab, nullptr);
    }
    EXPECT_EQ(StaticData->ThemesLibrary.Count(), 5);
    // With a length of zero the trajectory cases above would place no points and prove nothing.
    EXPECT_GT(StaticData->GameStaticData.TrajectoryLength, 0);
    // Index 0 is not enough: the basket trackers ignore a ball that sits on layer 0.
    EXPECT_GE(Scene().GetLayers().IndexOf("Ball"), 1);
}

// Pixels are stored row by row, four bytes each in the order red, green, blue, alpha. In a texture
// 10 wide, x 3 and y 2 start at byte (2 * 10 + 3) * 4 = 92. The point must lie inside the texture.
engine::Color PixelAt(const engine::TexturePtr& texture, int x, int y) {
    const auto& pixels = texture->Pixels();
    const std::size_t at = static_cast<std::size_t>((y * texture->Width() + x) * 4);
    return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f,
            pixels[at + 3] / 255.0f};
}

// Starts at byte 3 and steps by 4 to read just the alpha values. 25 pixels with alpha above 128 in
// a 10 by 10 texture give 0.25; the casts keep the division from truncating to 0.
float OpaqueShare(const engine::TexturePtr& texture) {
    int opaque = 0;
    for (std::size_t i = 3; i < texture->Pixels().size(); i += 4) {
        opaque += texture->Pixels()[i] > 128 ? 1 : 0;
    }
    return static_cast<float>(opaque) / static_cast<float>(texture->Width() * texture->Height());
}

// The ball preview's middle shows the ball's own colour, not the neutral grey it starts in.
TEST_F(StaticDataTest, PreviewsAreDrawnInTheirThemesColours) {
    const engine::Color classicBall{0xe8 / 255.0f, 0x74 / 255.0f, 0x3b / 255.0f, 1.0f};
    const engine::TexturePtr ball = StaticData->ThemesLibrary[0].ShopInformation.Ball.Preview;
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Width(), kPreviewSize);
    EXPECT_EQ(ball->Height(), kPreviewSize);
    const engine::Color middle = PixelAt(ball, kPreviewSize / 2 + 12, kPreviewSize / 2 + 12);
    // The tolerance of 0.02 is about 5 steps out of 255, so slight shading passes but another
    // colour does not.
    EXPECT_NEAR(middle.r, classicBall.r, 0.02f);
    EXPECT_NEAR(middle.g, classicBall.g, 0.02f);
    EXPECT_NEAR(middle.b, classicBall.b, 0.02f);
    EXPECT_EQ(PixelAt(ball, 0, 0).a, 0.0f);
}

TEST_F(StaticDataTest, EveryPreviewOfEveryThemeIsDistinctAndVisible) {
    // Holds whole pixel buffers across themes, so a preview is compared with those of earlier
    // themes as well as with its neighbours in the same theme.
    std::vector<std::vector<std::uint8_t>> seen;
    for (const Theme& theme : StaticData->ThemesLibrary) {
        for (const ThemeSlotRow& slot : kThemeSlots) {
            const engine::TexturePtr preview = theme.ShopInformation.Get(slot.Slot).Preview;
            ASSERT_NE(preview, nullptr);
            EXPECT_GT(OpaqueShare(preview), 0.1f) << theme.Name << " slot " << slot.Name;
            for (const auto& other : seen) {
                EXPECT_NE(other, preview->Pixels()) << theme.Name << " repeats a preview";
            }
            seen.push_back(preview->Pixels());
        }
    }
}

// Field does two jobs: it selects the factory method to call and is the word the error text must
// contain.
struct BadDescription {
    const char* Json;
    const char* Field;
};

class BadDescriptionTest : public ::testing::TestWithParam<BadDescription> {};

// Each wrong description is reported by file and field, not accepted with a default.
TEST_P(BadDescriptionTest, NamesTheField) {
    ThemeModelFactory factory;
    const engine::JsonFields description("themes.json", "Themes[1].Part",
                                         nlohmann::json::parse(GetParam().Json));
    try {
        const std::string field = GetParam().Field;
        // Kind and Color have no branch of their own; both belong to the trajectory description
        // and fall through to the last one.
        if (field == "Pattern") {
            factory.Ball(description);
        } else if (field == "Icon") {
            factory.Preview(description);
        } else if (field == "RingColor") {
            factory.Cart(description);
        } else {
            factory.Trajectory(description);
        }
        // FAIL records the failure and returns. An exception of another type is not caught below,
        // so it fails the test too.
        FAIL() << "accepted " << GetParam().Json;
    } catch (const engine::DataFileError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Field), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("themes.json"), std::string::npos);
    }
}

// The rows cover values that are refused, such as the pattern "checks", and keys that are left
// out, such as RingColor.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, BadDescriptionTest,
    ::testing::Values(BadDescription{R"({"Color": "#ffffff", "Pattern": "checks"})", "Pattern"},
                      BadDescription{R"({"Color": "#ffffff"})", "Pattern"},
                      BadDescription{R"({"Icon": "rocket"})", "Icon"},
                      BadDescription{R"({"NetColor": "#ffffff"})", "RingColor"},
                      BadDescription{R"({"Kind": "dashes", "Color": "#ffffff"})", "Kind"},
                      BadDescription{R"({"Kind": "line"})", "Color"}));

}  // namespace
}  // namespace game
