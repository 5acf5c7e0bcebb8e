// The records and about screens stay legible in every theme, light and dark: each text fits its
// place and, against what is drawn under it, has the WCAG 2 contrast of 4.5:1, or 3:1 when it is
// large on a phone's 540 x 960 window, and the chart's bars stand 3:1 apart from their card.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/box_shape.h"
#include "engine/ui/text_wrap.h"
#include "engine/ui/ui_system.h"
#include "game/records/theme_slots.h"
#include "game/services/stored_theme.h"
#include "game/ui/about_screen.h"
#include "game/ui/records_screen.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

// Pixels per layout unit on a 540-wide phone window.
constexpr float kPhoneScale = 0.5f;

float Linear(float channel) {
    return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so white has luminance 1 and black 0. Alpha is ignored.
float Luminance(const engine::Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

// The lighter colour goes on top of the fraction, so the order of the arguments does not matter.
// Results run from 1 for equal colours to 1.05 / 0.05 = 21 for black and white. Since alpha plays
// no part, translucent colours must first go through Over.
float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Mixes by the top colour's alpha: white at alpha 0.25 on black gives a grey of 0.25. The result
// is made opaque so that it can serve as the ground of a further layer.
engine::Color Over(const engine::Color& top, const engine::Color& under) {
    return engine::Lerp(under, top, top.a).WithAlpha(1.0f);
}

// 18 points, or 14 points bold.
bool IsLarge(const engine::Label& label) {
    // At half a pixel per unit, regular text counts as large from 48 units, and bold text at 38
    // (19 pixels) but not at 37 (18.5).
    return label.FontSize * kPhoneScale >= (label.Bold ? 18.66f : 24.0f);
}

class RecordsContrastTest : public PlayFixture {
protected:
    // Both slots get the same theme. The settings are stored before the request is made, and the
    // colours may only be read after the half second in which the running game acts on it.
    void Show(int theme, bool dark) {
        StoreThemeIndex(Settings(), ThemeSlot::Background, theme);
        StoreThemeIndex(Settings(), ThemeSlot::Accent, theme);
        Settings().SetIsFlashlightOn(dark);
        engine::WorldExtensions::NewEntityWith(AppWorld(),
                                               SetupCurrentThemeRequest{SetupThemeMode::All});
        Seconds(0.5f);
    }

    // What the object is drawn on: the nearest graphic above it, itself on what is under it,
    // down to the camera's clear colour.
    engine::Color Under(const engine::SceneObject& object) {
        for (const engine::SceneObject* parent = object.ParentObject(); parent != nullptr;
             parent = parent->ParentObject()) {
            for (const engine::Graphic* graphic : parent->GetComponents<engine::Graphic>()) {
                // Graphics with zero alpha and labels are no ground, so the search goes on upwards
                // past them.
                if (graphic->Color.a > 0.0f &&
                    dynamic_cast<const engine::Label*>(graphic) == nullptr) {
                    // The recursion resolves what lies beneath the parent first, so stacked
                    // translucent panels blend from the camera's colour upwards. Only ancestors
                    // count; siblings drawn earlier are not looked at.
                    return Over(graphic->Color, Under(*parent));
                }
            }
        }
        return engine::Camera::Main(Scene())->BackgroundColor.WithAlpha(1.0f);
    }

    void ExpectFits(const engine::SceneObject& screen) {
        for (const engine::Label* label : screen.GetComponentsInChildren<engine::Label>(true)) {
            const engine::Font& font =
                label->Bold ? Runtime.Ui().BoldFont() : Runtime.Ui().RegularFont();
            const float width = engine::LayoutOf(label->Object()).Rect.Size.x;
            // A wrap width of 1e9 is never reached, so the text splits only at its own line breaks
            // and each line has to fit the box without wrapping.
            for (const std::string& line :
                 engine::WrapText(font, label->FontSize, 1e9f, label->Text())) {
                EXPECT_LE(engine::LineWidth(font, label->FontSize, line), width)
                    << "\"" << line << "\" does not fit";
            }
        }
    }

    void ExpectLegible(const engine::SceneObject& screen, const std::string& where) {
        for (const engine::Label* label : screen.GetComponentsInChildren<engine::Label>(true)) {
            if (label->Text().empty()) {
                continue;
            }
            const engine::Color under = Under(label->Object());
            // The text's own alpha is blended in first, so a faded label is judged by the colour
            // that is seen; one with zero alpha would score 1 and fail.
            const float contrast = Contrast(Over(label->Color, under), under);
            EXPECT_GE(contrast, IsLarge(*label) ? 3.0f : 4.5f)
                << where << ": \"" << label->Text() << "\" (" << label->FontSize << ")";
        }
    }
};

TEST_F(RecordsContrastTest, EveryTextFitsAndEveryTextAndBarIsLegibleInEveryThemeAndMode) {
    Frames(1);
    const RecordsScreen& records = *Canvas().Records;
    const ScoreChart& chart = *records.Chart;
    // Fit depends on text, font and box rather than on colour, so it is measured once, ahead of
    // the loop over the looks.
    ExpectFits(records.Object());
    ExpectFits(Canvas().About->Object());
    for (int theme = 0; theme < StaticData->ThemesLibrary.Count(); ++theme) {
        for (const bool dark : {false, true}) {
            Show(theme, dark);
            const std::string where = StaticData->ThemesLibrary[theme].Name + (dark ? " dark" : "");
            ExpectLegible(records.Object(), where);
            ExpectLegible(Canvas().About->Object(), where);
            // The search starts at the area's parent, so a graphic on the area itself is not part
            // of the card colour the bars are compared with.
            const engine::Color card = Under(chart.Area->Object());
            const auto& bar = *chart.Bars[0]->Object().GetComponent<engine::BoxShape>();
            const auto& best = *chart.BestBar->Object().GetComponent<engine::BoxShape>();
            EXPECT_GE(Contrast(Over(bar.Color, card), card), 3.0f) << where << ": the bars";
            EXPECT_GE(Contrast(Over(best.Color, card), card), 3.0f)
                << where << ": the best bar's outline";
        }
    }
}

}  // namespace
}  // namespace game
