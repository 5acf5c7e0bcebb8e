#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/random.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_haptics.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/misc/always_rotate.h"
#include "game/misc/preview_trajectory.h"
#include "game/misc/set_battle_pass_number_force.h"
#include "game/misc/sinusoid_movement.h"
#include "game/misc/test_vibration_buttons.h"
#include "game/misc/true_fps.h"
#include "game/services/settings_provider.h"
#include "game/ui/trajectory_base.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

class SmallBehavioursTest : public ::testing::Test {
protected:
    SmallBehavioursTest() : _store(_folder / "settings.json") {
        Scene().SetService<SettingsProvider>(&_settings);
    }
    ~SmallBehavioursTest() override {
        // The root list is fetched again after each removal, because destroying an object changes
        // the scene and could leave an older list with dead entries.
        for (auto roots = Scene().RootObjects(); !roots.empty(); roots = Scene().RootObjects()) {
            Scene().DestroyImmediate(*roots.front());
        }
    }

    engine::Scene& Scene() { return Runtime.GetScene(); }
    SettingsProvider& Settings() { return _settings; }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            Runtime.Step(dt);
        }
    }

private:
    // Declaration order matters here: the store needs the folder's path and the settings need the
    // store. The runtime comes last, so it is destroyed first, while the settings its scene refers
    // to still exist.
    engine::TemporaryFolder _folder;
    engine::KeyValueStore _store;
    SettingsProvider _settings{_store};

protected:
    engine::EngineRuntime Runtime;
};

// Remembers what it was told to draw.
class RecordingTrajectory : public TrajectoryBase {
public:
    // Replaces the whole list with zeroed points, so positions from an earlier drawing cannot
    // linger. An index outside this count makes at() throw in SetPointPosition.
    void SetCount(int count) override { Points.assign(static_cast<std::size_t>(count), {}); }
    void SetPointPosition(int index, const engine::Vector3& position) override {
        Points.at(static_cast<std::size_t>(index)) = position;
    }
    std::vector<engine::Vector3> Points;
};

TEST_F(SmallBehavioursTest, AlwaysRotateTurnsNinetyDegreesASecondAtAnyFrameRate) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 120.0f}) {
        SCOPED_TRACE(dt);
        engine::SceneObject& object = Scene().CreateObject("Rays");
        // A speed of 0.9 stands for 90 degrees a second. Half a second therefore gives 45 degrees,
        // whether in 15 frames of 1/30 or 60 frames of 1/120.
        object.AddComponent<AlwaysRotate>().rotationSpeed = 0.9f;
        Frames(static_cast<int>(std::lround(0.5f / dt)), dt);
        EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 45.0f, 0.01f);
        Scene().DestroyImmediate(object);
    }
}

TEST_F(SmallBehavioursTest, SinusoidMovementBobsEachObjectWithItsOwnAmplitude) {
    // A fixed seed keeps the randomly drawn amplitudes the same on each run, so the check that
    // they differ cannot fail by chance.
    engine::Random::Shared().Seed(7);
    engine::SceneObject& first = Scene().CreateObject("First");
    // The position is set before the behaviour is added, since the bobbing is measured around the
    // place where the object stood.
    first.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& a = first.AddComponent<SinusoidMovement>();
    auto& b = Scene().CreateObject("Second").AddComponent<SinusoidMovement>();
    EXPECT_NE(a.amplitudeY, b.amplitudeY);
    EXPECT_LE(std::abs(a.amplitudeY), SinusoidMovement::kLargestAmplitude);
    // Fifty steps of 0.01 make half a second, so the expected height is 2 plus the amplitude times
    // sin(0.5), about 0.48 of the amplitude. The amplitude may be negative, hence the abs above.
    Frames(50, 0.01f);
    const engine::Vector3 at = first.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_NEAR(at.y, 2.0f + a.amplitudeY * std::sin(0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
}

TEST_F(SmallBehavioursTest, PreviewTrajectoryDrawsThroughTheHandPlacedPoints) {
    for (const int count : {0, 3}) {
        SCOPED_TRACE(count);
        engine::SceneObject& root = Scene().CreateObject("Preview");
        // Kept inactive while it is put together, so that the behaviour wakes with its points
        // already in place.
        root.SetActive(false);
        auto& drawer = root.AddComponent<RecordingTrajectory>();
        engine::SceneObject& points = Scene().CreateObject("Points", &root.GetTransform());
        for (int i = 0; i < count; ++i) {
            Scene()
                .CreateObject("Point", &points.GetTransform())
                .GetTransform()
                .SetPosition({static_cast<float>(i), 1.0f, 0.0f});
        }
        root.AddComponent<PreviewTrajectory>().trajectoryPoints = &points.GetTransform();
        root.SetActive(true);
        // Checked straight after activation with no frame in between: the drawing happens on
        // waking. A count of 0 must give an empty trajectory, not an error.
        ASSERT_EQ(drawer.Points.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(drawer.Points[static_cast<std::size_t>(i)],
                      engine::Vector3(static_cast<float>(i), 1.0f, 0.0f));
        }
        Frames(1, 0.01f);
        // The hand-placed points are only markers. They are gone a frame after the trajectory has
        // been drawn from them.
        EXPECT_EQ(points.GetTransform().ChildCount(), 0);
        Scene().DestroyImmediate(root);
    }
}

TEST_F(SmallBehavioursTest, TestVibrationButtonsPlayEachHapticWithoutTheSetting) {
    engine::RecordingHaptics haptics;
    Scene().SetService<engine::Haptics>(&haptics);
    // Vibrations are switched off on purpose: the test buttons must reach the haptics service
    // regardless of the player's setting.
    Settings().SetIsVibrationsOn(false);
    engine::SceneObject& column = Scene().CreateObject("Column");
    // Inactive until the prefab is assigned, because the column creates its buttons from it on
    // activation.
    column.SetActive(false);
    column.AddComponent<TestVibrationButtons>().ButtonPrefab =
        std::make_shared<engine::Prefab>("Button", [](engine::SceneObject& root) {
            root.AddComponent<engine::Button>();
            auto& text = root.GetScene().CreateObject("Text", &root.GetTransform());
            text.AddComponent<engine::RectTransform>();
            text.AddComponent<engine::Label>();
        });
    column.SetActive(true);
    // Nine haptic types and one plain vibration, which comes last.
    ASSERT_EQ(column.GetTransform().ChildCount(), 10);
    const auto caption = [&](int i) {
        return column.GetTransform()
            .GetChild(i)
            .Object()
            .GetComponentInChildren<engine::Label>()
            ->Text();
    };
    EXPECT_EQ(caption(0), "Haptic HeavyImpact");
    EXPECT_EQ(caption(8), "Haptic RigidImpact");
    EXPECT_EQ(caption(9), "Vibrate");
    for (int i = 0; i < 10; ++i) {
        // The handler is called directly, so no layout, canvas or pointer input is needed.
        column.GetTransform().GetChild(i).Object().GetComponent<engine::Button>()->OnClick();
    }
    ASSERT_EQ(haptics.Requests().size(), 10u);
    EXPECT_EQ(haptics.Requests()[0],
              engine::RecordingHaptics::Request(engine::HapticType::HeavyImpact));
    EXPECT_EQ(haptics.Requests()[6],
              engine::RecordingHaptics::Request(engine::HapticType::Selection));
    EXPECT_TRUE(std::holds_alternative<engine::RecordingHaptics::Vibration>(haptics.Requests()[9]));
    // The recorder is a local that dies before the fixture's destructor clears the scene, so the
    // scene must stop pointing to it first.
    Scene().SetService<engine::Haptics>(nullptr);
}

TEST_F(SmallBehavioursTest, TheRewardTrackSetterStoresItsNumber) {
    engine::SceneObject& object = Scene().CreateObject("Setter");
    auto& setter = object.AddComponent<SetBattlePassNumberForce>();
    setter.Number = 7;
    setter.Set();
    EXPECT_EQ(Settings().BattlePassNumber(), 7);
}

class TrueFpsTest : public SmallBehavioursTest {
protected:
    // The counter is added after the label on the same object, so the label is already there when
    // the counter looks for one.
    TrueFpsTest() {
        engine::SceneObject& object = Scene().CreateObject("Canvas");
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::RectTransform>();
        engine::SceneObject& text = Scene().CreateObject("FPS", &object.GetTransform());
        text.AddComponent<engine::RectTransform>();
        Label = &text.AddComponent<engine::Label>();
        text.AddComponent<TrueFPS>();
    }
    // Counts the frames in which the label was rewritten.
    int Rewrites(int frames, float dt) {
        int rewrites = 0;
        for (int i = 0; i < frames; ++i) {
            // Blanking the text before each step turns a rewrite into something visible: any text
            // found after the step was written in that frame.
            Label->SetText("");
            Runtime.Step(dt);
            rewrites += Label->Text().empty() ? 0 : 1;
        }
        return rewrites;
    }
    engine::Label* Label = nullptr;
};

TEST_F(TrueFpsTest, AtSixtyFramesASecondTheLabelShowsSixtyTwiceASecond) {
    // One frame first moves the count off the starting edge. The 120 frames that follow are two
    // seconds, and at two rewrites a second they give 4.
    Rewrites(1, 1.0f / 60.0f);
    EXPECT_EQ(Rewrites(120, 1.0f / 60.0f), 4);
    Label->SetText("");
    Rewrites(29, 1.0f / 60.0f);
    // These two steps do not blank the label, so a rewrite in either one survives to be read.
    // Using two allows for rounding in the summed frame times, which can shift the rewrite by a
    // frame.
    Runtime.Step(1.0f / 60.0f);
    Runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(Label->Text(), "60 FPS");
}

// A long stall must not leave the counter catching up, rewriting the label frame after frame.
TEST_F(TrueFpsTest, AfterAStallTheNextPeriodStartsFromNow) {
    Rewrites(10, 1.0f / 60.0f);
    Runtime.Step(1.0f);  // four periods in one frame, as with the window in the background
    // Thirty frames are half a second, which leaves room for one rewrite. A counter working off
    // the missed periods would rewrite in several of them.
    EXPECT_EQ(Rewrites(30, 1.0f / 60.0f), 1);
}

}  // namespace
}  // namespace game
