/*
 * Builds a progress bar in a small scene, drives it through its public calls and debug keys, and
 * checks what reaches the scene: circle thickness and colour, point scale, and the counter's text
 * and visibility. The fixture leaves each test a bar of capacity 10 holding one empty point. Tests
 * add or fill points, let the tweens run with Step, then read the points back from the bar's
 * children. That reading depends on the labels being attached before the first point. Colours come
 * from the stored settings, which tests change between calls.
 */
#include "game/ui/progress_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/circle_shape.h"
#include "game/records/theme_slots.h"
#include "game/records/themes_library.h"
#include "game/services/stored_theme.h"
#include "game/ui/progress_bar_point.h"
#include "tests/game/ui/ui_scene_fixture.h"

namespace game {
namespace {

// The three accents differ from each other, so a bar that picks the wrong theme or the wrong mode
// fails the colour checks.
constexpr engine::Color kLightAccent{0.1f, 0.2f, 0.3f, 1.0f};
constexpr engine::Color kDarkAccent{0.9f, 0.8f, 0.7f, 1.0f};
constexpr engine::Color kSecondAccent{0.0f, 1.0f, 0.0f, 1.0f};
// The prefab's circle starts at this alpha and the colour checks expect it back, so recolouring a
// point may change its colour but must keep its alpha.
constexpr float kPointAlpha = 0.5f;
constexpr float kTolerance = 1e-3f;

Theme ThemeOf(engine::Color light, engine::Color dark) {
    Theme theme;
    theme.WithoutFlashlight.Colors.AccentColor = light;
    theme.WithFlashlight.Colors.AccentColor = dark;
    return theme;
}

class ProgressBarTest : public UiSceneFixture {
protected:
    // Theme 0 has a different accent for each mode, while theme 1 has the same one for both, so a
    // test using theme 1 need not set the mode. The counter is not parented to the bar, unlike the
    // two number labels.
    ProgressBarTest()
        : _themes({ThemeOf(kLightAccent, kDarkAccent), ThemeOf(kSecondAccent, kSecondAccent)}) {
        engine::SceneObject& object = Element("ProgressBar");
        Bar = &object.AddComponent<ProgressBar>();
        Bar->currentNumber = &Element("Current", {}, &object).AddComponent<engine::Label>();
        Bar->nextNumber = &Element("Next", {}, &object).AddComponent<engine::Label>();
        Counter = &Element("ThrowsCount").AddComponent<engine::Label>();
        Bar->throwsCount = Counter;
        Bar->ThemesLibrary = &_themes;
        Bar->progressBarPointPrefab =
            std::make_shared<engine::Prefab>("Point", [](engine::SceneObject& root) {
                root.AddComponent<engine::RectTransform>();
                auto& circle = root.AddComponent<engine::CircleShape>();
                circle.Thickness = ProgressBarPoint::kEmptyThickness;
                circle.Color = engine::Color::Black().WithAlpha(kPointAlpha);
                root.AddComponent<ProgressBarPoint>().circle = &circle;
            });
        // The bar's own labels are children too; the points come after them.
        _firstPointChild = object.GetTransform().ChildCount();
        // Clearing takes progress to -1 and the added point brings it to 0, which is the state
        // every test starts from.
        Bar->SetCapacity(10);
        Bar->Clear();
        Bar->AddPoint();
    }

    // The points under the bar, in row order.
    std::vector<ProgressBarPoint*> Points() const {
        std::vector<ProgressBarPoint*> points;
        const engine::Transform& transform = Bar->GetTransform();
        for (int i = _firstPointChild; i < transform.ChildCount(); ++i) {
            points.push_back(transform.GetChild(i).Object().GetComponent<ProgressBarPoint>());
        }
        return points;
    }

    std::vector<float> Thicknesses() const {
        std::vector<float> thicknesses;
        for (ProgressBarPoint* point : Points()) {
            thicknesses.push_back(point->circle->Thickness);
        }
        return thicknesses;
    }

    // The first `filled` points at the filled thickness, then `empty` at the empty one.
    void ExpectThicknesses(int filled, int empty) const {
        const std::vector<float> thicknesses = Thicknesses();
        // A wrong count ends only this helper, not the test that called it, so the lines after the
        // call still run.
        ASSERT_EQ(thicknesses.size(), static_cast<std::size_t>(filled + empty));
        for (std::size_t i = 0; i < thicknesses.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(thicknesses[i],
                        static_cast<int>(i) < filled ? ProgressBarPoint::kFilledThickness
                                                     : ProgressBarPoint::kEmptyThickness,
                        kTolerance);
        }
    }

    // The index is not checked: the point must exist in the row when this is called. Only the x
    // scale is read.
    float ScaleOf(int point) const {
        return Points()[static_cast<std::size_t>(point)]->GetTransform().LocalScale().x;
    }

    ProgressBar* Bar = nullptr;
    engine::Label* Counter = nullptr;

private:
    ThemesLibrary _themes;
    int _firstPointChild = 0;
};

TEST_F(ProgressBarTest, FullRowPulsesTheFirstThreePointsAndCountsOnFromEleven) {
    // The row starts with one point, so nine goals make ten: nine filled and the last one empty.
    // The row is then at capacity but the counter still stays hidden.
    for (int goal = 0; goal < 9; ++goal) {
        Bar->FillLastPointAndAddNew();
    }
    Step(0.5f);
    ExpectThicknesses(9, 1);
    EXPECT_FALSE(Counter->Object().ActiveSelf());

    Bar->FillLastPointAndAddNew();
    EXPECT_EQ(Points().size(), 10u);
    EXPECT_TRUE(Counter->Object().ActiveSelf());
    EXPECT_EQ(Counter->Text(), "11");
    // The expected scales follow 1 - 2 * (t - 0.05 * index), never above 1. At t = 0.1 that gives
    // 0.8, 0.9 and 1.0; at t = 0.2 it gives 0.6, 0.7 and 0.8. Point 3 takes no part and stays at
    // 1.0.
    Step(0.1f);
    EXPECT_NEAR(ScaleOf(0), 0.8f, kTolerance);
    EXPECT_NEAR(ScaleOf(1), 0.9f, kTolerance);
    EXPECT_NEAR(ScaleOf(2), 1.0f, kTolerance);
    Step(0.1f);
    EXPECT_NEAR(ScaleOf(0), 0.6f, kTolerance);
    EXPECT_NEAR(ScaleOf(1), 0.7f, kTolerance);
    EXPECT_NEAR(ScaleOf(2), 0.8f, kTolerance);
    EXPECT_NEAR(ScaleOf(3), 1.0f, kTolerance);
    Step(0.5f);
    ExpectThicknesses(9, 1);

    Bar->FillLastPointAndAddNew();
    EXPECT_EQ(Counter->Text(), "12");
    EXPECT_EQ(Bar->GetProgress(), 9);
}

TEST_F(ProgressBarTest, LoadedProgressRebuildsPointsFilledByTween) {
    EXPECT_EQ(Bar->GetProgress(), 0);
    Bar->Clear();
    Bar->AddPoint();
    for (int step = 0; step < 4; ++step) {
        Bar->FillLastPointAndAddNew();
    }
    EXPECT_EQ(Bar->GetProgress(), 4);
    // No time has passed since the fills, so all five points still look empty although progress
    // already reads 4. The fills then run side by side: all four are complete after 0.3 seconds in
    // total.
    ExpectThicknesses(0, 5);
    Step(0.15f);
    const float halfway = Thicknesses()[0];
    EXPECT_GT(halfway, ProgressBarPoint::kEmptyThickness);
    EXPECT_LT(halfway, ProgressBarPoint::kFilledThickness);
    Step(0.15f);
    ExpectThicknesses(4, 1);
}

TEST_F(ProgressBarTest, ClearDestroysPointsAtOnceAndResetsTheCounter) {
    for (int goal = 0; goal < 10; ++goal) {
        Bar->FillLastPointAndAddNew();
    }
    ASSERT_EQ(Counter->Text(), "11");
    Bar->Clear();
    EXPECT_TRUE(Points().empty());
    // Progress is the number of points less one, so an empty row reads -1 rather than 0.
    EXPECT_EQ(Bar->GetProgress(), -1);
    EXPECT_FALSE(Counter->Object().ActiveSelf());
    EXPECT_EQ(Counter->Text(), "10");
    // Tweens still aimed at the destroyed points end quietly.
    Step(0.5f);
    EXPECT_EQ(Tweens.RunningCount(), 0u);
}

TEST_F(ProgressBarTest, ForeignCounterTextIsMendedInsteadOfFailing) {
    struct Case {
        const char* Text;
        const char* Shown;
    };
    // Text that is not wholly a number in range counts as 10, so the next value is 11: "12x" must
    // not be read as 12. Surrounding spaces and a minus sign are accepted, so " 7 " gives 8 and
    // "-3" gives -2.
    const Case cases[] = {{"abc", "11"}, {"", "11"},   {"12x", "11"}, {"99999999999", "11"},
                          {"41", "42"},  {" 7 ", "8"}, {"-3", "-2"}};
    for (int goal = 0; goal < 9; ++goal) {
        Bar->FillLastPointAndAddNew();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Counter->SetText(c.Text);
        // A capture for each case keeps one case's message from satisfying the next.
        engine::LogCapture log;
        EXPECT_NO_THROW(Bar->AddPoint());
        EXPECT_EQ(Counter->Text(), c.Shown);
        // A shown 11 stands for mended text here, so a valid "10" cannot join the table: it would
        // also show 11, but with nothing logged.
        EXPECT_EQ(log.Contains("not a number"), std::string(c.Shown) == "11");
    }
}

TEST_F(ProgressBarTest, PointsTakeTheAccentOfTheStoredThemeAndModeAtEachCall) {
    struct Case {
        int AccentTheme;
        bool Flashlight;
        engine::Color Expected;
    };
    const Case cases[] = {
        {0, false, kLightAccent}, {0, true, kDarkAccent}, {1, true, kSecondAccent}};
    Bar->FillLastPointAndAddNew();
    for (const Case& c : cases) {
        StoreThemeIndex(Settings(), ThemeSlot::Accent, c.AccentTheme);
        Settings().SetIsFlashlightOn(c.Flashlight);
        Bar->UpdatePointsColor();
        for (ProgressBarPoint* point : Points()) {
            EXPECT_EQ(point->circle->Color, c.Expected.WithAlpha(kPointAlpha));
        }
    }
    // The library holds two themes, at indexes 0 and 1, so 2 is the first index out of range.
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 2);
    EXPECT_THROW(Bar->UpdatePointsColor(), std::out_of_range);
}

TEST_F(ProgressBarTest, NewPointTakesTheAccentColour) {
    StoreThemeIndex(Settings(), ThemeSlot::Accent, 1);
    Bar->AddPoint();
    EXPECT_EQ(Points().back()->circle->Color, kSecondAccent.WithAlpha(kPointAlpha));
}

TEST_F(ProgressBarTest, DebugKeysDriveTheBar) {
    EnableDebugKeys();
    PressKeys({engine::Key::Digit3});
    PressKeys({engine::Key::Digit3});
    EXPECT_EQ(Bar->GetProgress(), 2);
    // Unlike key 3, this fills the last point without adding another, which is why no empty point
    // remains.
    PressKeys({engine::Key::Digit2});
    Step(0.3f);
    ExpectThicknesses(3, 0);
    PressKeys({engine::Key::Digit1});
    ExpectThicknesses(0, 1);

    Bar->Clear();
    Bar->SetCapacity(3);
    // With the capacity still at 3 the row would stop at three points. Ten points and a hidden
    // counter show that the key restored a longer row and left one point to fill.
    PressKeys({engine::Key::Digit0});
    for (int goal = 0; goal < 9; ++goal) {
        Bar->FillLastPointAndAddNew();
    }
    EXPECT_EQ(Points().size(), 10u);
    EXPECT_FALSE(Counter->Object().ActiveSelf());
}

// A player's keyboard reaches no debug key.
TEST_F(ProgressBarTest, WithoutDebugToolsTheDigitsDoNothing) {
    Bar->FillLastPointAndAddNew();
    for (const engine::Key key :
         {engine::Key::Digit0, engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3}) {
        PressKeys({key});
    }
    Step(0.3f);
    ExpectThicknesses(1, 1);
}

// No sequence of debug keys leaves a point outside the row or a row that the game's next goal
// cannot fill: clearing keeps one empty point and a new capacity restarts the row.
TEST_F(ProgressBarTest, NoSequenceOfDebugKeysBreaksTheBar) {
    using engine::Key;
    const std::vector<std::vector<Key>> sequences{
        {Key::Digit1, Key::Digit2},
        {Key::Digit1, Key::Digit1, Key::Digit3},
        {Key::Digit3, Key::Digit3, Key::Digit0, Key::Digit2},
        {Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3},
    };
    EnableDebugKeys();
    engine::LogCapture log;
    // The bar is not reset between sequences, so each starts from what the last one left,
    // including a filled last point. The keys are pressed one at a time and then all in one call.
    for (const auto& sequence : sequences) {
        for (const Key key : sequence) {
            PressKeys({key});
        }
        PressKeys(sequence);
        Step(0.3f);
        EXPECT_EQ(static_cast<int>(Points().size()), Bar->GetProgress() + 1) << "orphaned points";
        EXPECT_NO_THROW(Bar->FillLastPointAndAddNew());
        EXPECT_NO_THROW(Bar->FillLastPoint());
    }
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ProgressBarTest, MisuseFailsWithClearErrors) {
    // Three is the smallest capacity that these tests see accepted, and the full row's pulse uses
    // three points.
    EXPECT_THROW(Bar->SetCapacity(2), std::invalid_argument);
    Bar->Clear();
    EXPECT_THROW(Bar->FillLastPoint(), std::out_of_range);
    Bar->progressBarPointPrefab =
        std::make_shared<engine::Prefab>("Bare", [](engine::SceneObject&) {});
    EXPECT_THROW(Bar->AddPoint(), std::logic_error);
    // The failed call must not leave the instance it made under the bar.
    EXPECT_TRUE(Points().empty());
}

TEST_F(ProgressBarTest, NumbersShowInDecimal) {
    Bar->SetCurrentNumber(64);
    Bar->SetNextNumber(128);
    EXPECT_EQ(Bar->currentNumber->Text(), "64");
    EXPECT_EQ(Bar->nextNumber->Text(), "128");
}

}  // namespace
}  // namespace game
