/*
 * Steps time through the caption's show and checks its opacity and height on the way. One show
 * lasts a second: the caption fades in while rising, fades out near the top, then drops back
 * hidden to its resting height. Overlapping shows and destruction midway must leave neither a
 * shifted caption nor a running tween.
 */
#include "game/ui/info_text.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/game/ui/ui_scene_fixture.h"

namespace game {
namespace {

// Not zero, so a caption sent back to 0 instead of its rest would be caught.
constexpr float kRestY = 50.0f;
constexpr const char* kClean = "X3 NET HIT!";
constexpr const char* kNice = "SHIELD X2 BONUS!";

class InfoTextTest : public UiSceneFixture {
protected:
    InfoTextTest() {
        engine::SceneObject& object = Element("InfoText", {0.0f, kRestY});
        Text = &object.AddComponent<InfoText>();
        auto& label = object.AddComponent<engine::Label>();
        // Starts hidden, as it is between shows.
        label.Color = engine::Color::White().WithAlpha(0.0f);
        Text->label = &label;
        Rect = object.GetComponent<engine::RectTransform>();
    }

    float Alpha() const { return Text->Label()->Color.a; }
    float Y() const { return Rect->AnchoredPosition.y; }

    InfoText* Text = nullptr;
    engine::RectTransform* Rect = nullptr;
};

TEST_F(InfoTextTest, CaptionFadesInRisesFadesOutAndReturns) {
    Text->Show(kClean);
    EXPECT_EQ(Text->Label()->Text(), "X3 NET HIT!");
    Step(0.5f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-3f);
    EXPECT_GT(Y(), kRestY);
    Step(0.25f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    // Ends one frame short of the full second, the last moment to see the caption 100 above its
    // rest before it returns.
    Step(0.25f - kFrame);
    EXPECT_NEAR(Y(), kRestY + 100.0f, 0.1f);
    Step(2 * kFrame);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Y(), kRestY);
    EXPECT_EQ(Tweens.RunningCount(), 0u);
}

// A show that starts while another rises goes on from where it finds the caption, rises no
// higher than one show does, and the caption comes back to where it rested: overlapping bonuses
// never leave it creeping up the screen.
TEST_F(InfoTextTest, OverlappingShowsReturnTheCaptionToItsRest) {
    Text->Show(kClean);
    Step(0.4f);
    const float midRise = Y();
    ASSERT_GT(midRise, kRestY);
    Text->Show(kNice);
    Step(0.6f);
    EXPECT_EQ(Text->Label()->Text(), "SHIELD X2 BONUS!");
    EXPECT_GT(Y(), midRise);
    EXPECT_LE(Y(), kRestY + 100.0f + 0.1f);
    // The second show began at 0.4 s; 0.6 and 0.4 s more complete its own second, and the extra
    // frame lets it finish.
    Step(0.4f + kFrame);
    EXPECT_FLOAT_EQ(Y(), kRestY);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Text->Show(kClean);
    Step(0.5f);
    EXPECT_GT(Y(), kRestY) << "the next show rises from the rest";
    EXPECT_LT(Y(), kRestY + 100.0f);
}

TEST_F(InfoTextTest, DestroyedLabelEndsTheShowQuietly) {
    Text->Show(kNice);
    Step(0.3f);
    // The label and its transform are gone after this, so Alpha() and Y() must not be called; only
    // the tween count can be checked.
    TheScene.DestroyImmediate(Text->Object());
    Step(1.0f);
    EXPECT_EQ(Tweens.RunningCount(), 0u);
}

}  // namespace
}  // namespace game
