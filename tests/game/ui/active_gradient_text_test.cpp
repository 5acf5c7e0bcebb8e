/*
 * Plays a white flash over the characters of a label and checks its timing by stepping the scene's
 * clock. A play waits half a second, then runs loops of 0.48 s that go towards white and back to
 * the label's colour. The count of running tweens shows whether a play was started, replaced,
 * ignored or ended.
 */
#include "game/ui/active_gradient_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/ui/label.h"
#include "tests/game/ui/ui_scene_fixture.h"

namespace game {
namespace {

// Both test colours have no green, so a character's green channel alone tells how far it has gone
// towards white.
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// Into a loop, when the characters are at their whitest.
constexpr float kFlashPeak = 0.07f;
constexpr float kLoop = 0.48f;

class ActiveGradientTextTest : public UiSceneFixture {
protected:
    ActiveGradientTextTest() {
        engine::SceneObject& object = Element("Number");
        Text = &object.AddComponent<engine::Label>();
        Text->SetText("128");
        Text->Color = kRed;
        Flash = &object.AddComponent<ActiveGradientText>();
    }

    // How far every character has gone towards white, the least of them.
    float Whiteness() const {
        // Starts at full white and takes the minimum, so one character left behind is enough to
        // lower the result.
        float least = 1.0f;
        for (int i = 0; i < Text->CharacterCount(); ++i) {
            least = std::min(least, Text->GetCharacterColor(i).g);
        }
        return least;
    }

    bool AllCharacters(const engine::Color& color) const {
        for (int i = 0; i < Text->CharacterCount(); ++i) {
            if (Text->GetCharacterColor(i) != color) {
                return false;
            }
        }
        return true;
    }

    engine::Label* Text = nullptr;
    ActiveGradientText* Flash = nullptr;
};

TEST_F(ActiveGradientTextTest, PlayOnceFlashesOnceAfterTheStartDelay) {
    Flash->Play(1);
    Step(0.5f);
    EXPECT_TRUE(AllCharacters(kRed));
    Step(kFlashPeak);
    EXPECT_GT(Whiteness(), 0.2f);
    // 1.05 s have now passed, beyond the 0.98 s that the delay and one loop take.
    Step(kLoop);
    EXPECT_TRUE(AllCharacters(kRed));
    EXPECT_EQ(Tweens.RunningCount(), 0u);
}

TEST_F(ActiveGradientTextTest, EndlessPlayRepeatsUntilStop) {
    Flash->Play(-1);
    // 2.97 s in all, the peak of the sixth loop.
    Step(0.5f + 5 * kLoop + kFlashPeak);
    EXPECT_GT(Whiteness(), 0.2f);
    Flash->Stop();
    const engine::Color stopped = Text->GetCharacterColor(0);
    Step(1.0f);
    EXPECT_EQ(Text->GetCharacterColor(0), stopped);
    EXPECT_EQ(Tweens.RunningCount(), 0u);
    // A second stop, with nothing running, must do no harm.
    Flash->Stop();
}

TEST_F(ActiveGradientTextTest, NextPlayReplacesTheFlashAndReturnsToTheNewColour) {
    Flash->Play(-1);
    Step(0.5f + kFlashPeak);
    Text->Color = kBlue;
    Flash->Play(1);
    // A count of one shows that the endless flash was ended, not left running beside the new one.
    EXPECT_EQ(Tweens.RunningCount(), 1u);
    Step(0.5f + kLoop + kFrame);
    EXPECT_TRUE(AllCharacters(kBlue));
    EXPECT_EQ(Tweens.RunningCount(), 0u);
}

TEST_F(ActiveGradientTextTest, InactiveLabelIgnoresPlayAndKeepsTheEarlierFlash) {
    struct Case {
        const char* Name;
        bool DisableObject;
    };
    for (const Case c : {Case{"object inactive", true}, Case{"label disabled", false}}) {
        SCOPED_TRACE(c.Name);
        Flash->Play(-1);
        if (c.DisableObject) {
            Text->Object().SetActive(false);
        } else {
            Text->SetEnabled(false);
        }
        Flash->Play(1);
        // 2.01 s from the start. Had the single play replaced the endless one, it would have ended
        // after 0.98 s and the count would be 0.
        Step(0.5f + 3 * kLoop + kFlashPeak);
        EXPECT_EQ(Tweens.RunningCount(), 1u);
        EXPECT_GT(Whiteness(), 0.2f);
        // Both switches are turned back on, whichever the case used, so the next case starts from
        // an active label.
        Text->Object().SetActive(true);
        Text->SetEnabled(true);
        Flash->Stop();
    }
}

TEST_F(ActiveGradientTextTest, BadLoopCountChangesNothing) {
    Flash->Play(-1);
    EXPECT_THROW(Flash->Play(0), std::invalid_argument);
    EXPECT_THROW(Flash->Play(-2), std::invalid_argument);
    // The count is checked before the earlier flash is touched, so a refused call leaves it
    // running.
    EXPECT_EQ(Tweens.RunningCount(), 1u);
}

}  // namespace
}  // namespace game
