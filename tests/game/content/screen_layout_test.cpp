// The authored screens' layout on the reference screen, each shown at its full size: every
// caption fits its box, nothing is drawn over the name it goes with, and the reward track shows
// whole items only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/services/settings_provider.h"
#include "game/ui/battle_pass.h"
#include "game/ui/menu.h"
#include "game/ui/screen_toggle_animator.h"
#include "game/ui/shop_screen.h"
#include "tests/game/content/built_scene_fixture.h"
#include "tests/game/content/every_screen.h"

namespace game {
namespace {

// The code points of UTF-8 text (the captions hold no invalid bytes).
std::u32string CodePoints(const std::string& text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        // Without the unsigned cast, a byte from 0x80 up could turn negative where char is signed
        // and pass for a one-byte character.
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length marker from the lead byte, leaving 5, 4 or 3 bits for lengths
        // 2, 3 and 4; each following byte then adds 6. For the bytes C3 A9, the lead leaves 3, and
        // 3 * 64 + 0x29 gives 233, which is é.
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Where a rectangle lies on the canvas.
struct Span {
    float Left;
    float Right;
    float Bottom;
    float Top;

    // The comparisons are strict, so rectangles that merely touch do not overlap: 0 to 10 and 10
    // to 20 share an edge and pass.
    bool Overlaps(const Span& other) const {
        return Left < other.Right && other.Left < Right && Bottom < other.Top && other.Bottom < Top;
    }
};

// Carries two opposite corners into canvas space. They bound the rectangle only as long as the
// matrix moves and scales it without rotating or mirroring it.
Span SpanOf(const engine::SceneObject& object) {
    const engine::UiLayout layout = engine::LayoutOf(object);
    const engine::Vector4 min = layout.Matrix * engine::Vector4(layout.Rect.Min, 0.0f, 1.0f);
    const engine::Vector4 max = layout.Matrix * engine::Vector4(layout.Rect.Max(), 0.0f, 1.0f);
    return {min.x, max.x, min.y, max.y};
}

class ScreenLayoutTest : public BuiltSceneFixture {
protected:
    // A hidden screen is drawn smaller; shown, each has its full size.
    ScreenLayoutTest() {
        TurnOnEveryScreen(Canvas());
        // Runs past the end of the toggle animation with a little to spare, so that the tests
        // measure final sizes and not one in between.
        Step(ScreenToggleAnimator::kDuration + 0.05f);
    }

    // The widest line of the label's text, in canvas units.
    float TextWidth(const engine::Label& label) {
        const engine::Font& font =
            label.Bold ? Runtime.Ui().BoldFont() : Runtime.Ui().RegularFont();
        float widest = 0.0f;
        float line = 0.0f;
        char32_t previous = 0;
        for (const char32_t point : CodePoints(label.Text())) {
            if (point == U'\n') {
                line = 0.0f;
                previous = 0;
                continue;
            }
            // Kerning applies between neighbours on one line only; a previous of 0 marks a line's
            // start. With advances of 10 and 12 and a kerning of -1, a line measures 10 + 11 = 21.
            // Empty text measures 0.
            line += (previous != 0 ? font.Kerning(previous, point, label.FontSize) : 0.0f) +
                    font.Advance(point, label.FontSize);
            previous = point;
            widest = std::max(widest, line);
        }
        return widest;
    }

    // Where a left-aligned label's text lies.
    Span InkOf(const engine::Label& label) {
        Span span = SpanOf(label.Object());
        // Only the right edge is narrowed to the text; top and bottom stay those of the box, so an
        // overlap is judged over the label's full height.
        span.Right = span.Left + TextWidth(label);
        return span;
    }
};

TEST_F(ScreenLayoutTest, EveryCaptionFitsItsBox) {
    const std::vector<const engine::SceneObject*> screens{
        &Canvas().Menu->Object(), &Canvas().InGame->Object(), &Canvas().Finish->Object(),
        &Canvas().Shop->Object()};
    for (const engine::SceneObject* screen : screens) {
        for (const engine::Label* label : screen->GetComponentsInChildren<engine::Label>(true)) {
            const Span box = SpanOf(label->Object());
            // Half a unit of slack absorbs rounding: a box 200 wide accepts text up to 200.5.
            // Lines are not wrapped here, so each must fit between its own line breaks.
            EXPECT_LE(TextWidth(*label), box.Right - box.Left + 0.5f)
                << label->Object().Name() << " \"" << label->Text() << "\" under "
                << label->Object().ParentObject()->Name();
        }
    }
}

TEST_F(ScreenLayoutTest, NothingIsDrawnOverTheNameItGoesWith) {
    struct Pair {
        std::string What;
        const engine::Label* Name;
        const engine::SceneObject* Over;
    };
    std::vector<Pair> pairs;
    const ShopAssetsWindow& window = *Canvas().Shop->ShopAssetsWindow;
    // Both marks are measured on every row, whether or not they are showing at the moment, because
    // either may appear beside the name later.
    for (const engine::Ref<ShopAsset>& row : window.Assets) {
        pairs.push_back({"new badge", row->NameLabel.Get(), row->NewBadge.Get()});
        pairs.push_back({"lock", row->NameLabel.Get(), row->Lock.Get()});
    }
    for (const engine::Toggle* toggle :
         {Canvas().Menu->FlashlightToggle.Get(), Canvas().Menu->VibrationToggle.Get()}) {
        const engine::SceneObject& object = toggle->Object();
        // A switch holds its caption, then its track.
        pairs.push_back({"switch track", object.GetComponentInChildren<engine::Label>(true),
                         &object.GetTransform().GetChild(1).Object()});
    }
    for (const Pair& pair : pairs) {
        // The text's own extent is used instead of the label's box, so a mark may sit in the empty
        // part of the box to the right of a short name.
        EXPECT_FALSE(InkOf(*pair.Name).Overlaps(SpanOf(*pair.Over)))
            << pair.What << " over \"" << pair.Name->Text() << "\"";
    }
}

TEST_F(ScreenLayoutTest, TheRewardTrackShowsOnlyWholeItems) {
    const engine::Transform& line = Canvas().BattlePass->Line->GetTransform();
    const float width = Canvas().Canvas->Rect().Size.x;
    for (const int step : {-1, 0, 1, 4, 10, 11}) {
        // The number is set before the view is updated, and a frame runs before anything is
        // measured, so the spans belong to this step.
        Settings().SetBattlePassNumber(step);
        Canvas().BattlePass->UpdateView();
        Runtime.Step(kFrame);
        for (int i = 0; i < line.ChildCount(); ++i) {
            const engine::SceneObject& item = line.GetChild(i).Object();
            // Children that are not reward items may cross the canvas edge, so they are left out.
            if (item.GetComponent<BattlePassItem>() == nullptr) {
                continue;
            }
            const Span span = SpanOf(item);
            const bool whole = span.Left >= 0.0f && span.Right <= width;
            // An item must lie fully inside the canvas or fully outside it. With a width of 1080,
            // a span of 1080 to 1230 is away and passes, while 1000 to 1150 is cut by the edge and
            // fails.
            const bool away = span.Right <= 0.0f || span.Left >= width;
            EXPECT_TRUE(whole || away) << "step " << step << ": item " << i << " spans "
                                       << span.Left << " to " << span.Right;
        }
    }
}

}  // namespace
}  // namespace game
