// The about screen as a player opens it from the menu's flag: the version, a row per licence,
// each opening its text, and the text scrolled by dragging it with the mouse or a finger.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/ui/about_screen.h"
#include "game/ui/menu.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

// Drives the screen by taps alone. The helpers build on each other: Open must come before
// OpenLicence, and each lets 0.6 s pass after its tap so that the result can be read at once.
class AboutScreenTest : public PlayFixture {
protected:
    AboutScreen& About() { return *Canvas().About; }
    ScrollingText& Text() { return *About().LicenceText; }
    void Open() {
        Seconds(0.6f);
        // ChallengesButton is the menu button that leads to this screen, despite its name.
        TapOn(*Canvas().Menu->ChallengesButton);
        Seconds(0.6f);
    }
    void OpenLicence(std::size_t row) {
        // at() throws for a row that does not exist, so a short list ends the test with an error
        // instead of tapping through a bad reference.
        TapOn(*About().LicenceButtons.at(row));
        Seconds(0.6f);
    }
    // Takes the first button named "Back Button" below root, so root decides whether the licence
    // window's or the whole screen's is meant. Throwing when none is found keeps the return type a
    // reference.
    engine::Button& BackButtonUnder(const engine::SceneObject& root) {
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
            if (button->Object().Name() == "Back Button") {
                return *button;
            }
        }
        throw std::logic_error("no back button under " + root.Name());
    }
    // The window is reached as the parent of the scrolling text, so this depends on the text
    // staying its direct child.
    engine::SceneObject& Window() { return *About().LicenceText->Object().ParentObject(); }
};

TEST_F(AboutScreenTest, ListsTheVersionAndALicencePerRow) {
    Open();
    ASSERT_TRUE(About().Object().ActiveInHierarchy());
    std::vector<std::string> texts;
    // Gathers the text of the labels under the screen, so the version may sit in any of them.
    for (engine::Label* label : About().Object().GetComponentsInChildren<engine::Label>()) {
        texts.push_back(label->Text());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "VERSION 9.8.7"), texts.end());
    // Stops the test on a wrong count, because the rows are indexed next.
    ASSERT_EQ(About().LicenceButtons.size(), 2u);
    EXPECT_EQ(About().LicenceButtons[0]->Object().GetComponentInChildren<engine::Label>()->Text(),
              "First Library");

    OpenLicence(0);
    EXPECT_TRUE(About().LicenceWindowToggle->IsOn());
    EXPECT_EQ(About().LicenceTitleLabel->Text(), "First Library");
    EXPECT_EQ(Text().Body->Text(), "Files: *\nCopyright: 2024 Someone\n\nLicense: MIT")
        << "the copyright file's empty-line mark reads as an empty line";
    EXPECT_EQ(Text().MaxOffset(), 0.0f) << "a short text does not scroll";

    // Two steps back: the first closes only the licence window, the second leaves the screen and
    // brings the menu up again.
    TapOn(BackButtonUnder(Window()));
    Seconds(0.6f);
    EXPECT_FALSE(About().LicenceWindowToggle->IsOn());
    TapOn(BackButtonUnder(About().Object()));
    Seconds(0.6f);
    EXPECT_FALSE(About().Object().ActiveInHierarchy());
    EXPECT_TRUE(Canvas().Menu->Object().ActiveInHierarchy());
}

// A licence whose file is gone says so on the screen and in the log; nothing else breaks.
TEST_F(AboutScreenTest, ALicenceThatCannotBeReadSaysSo) {
    Open();
    // Capturing starts once the screen is open, so the logged file name must come from opening the
    // row and not from building the list.
    engine::LogCapture log;
    OpenLicence(1);
    EXPECT_EQ(About().LicenceTitleLabel->Text(), "Missing Library");
    // Only the opening words are compared; what follows them is printed if the check fails.
    EXPECT_TRUE(Text().Body->Text().starts_with("This licence cannot be shown here:"))
        << Text().Body->Text();
    EXPECT_TRUE(log.Contains("missing.txt")) << log.Text();
}

// The three phases of a drag for one kind of pointer, so that the same test body serves mouse and
// finger. The points are in screen coordinates.
struct DragCase {
    const char* Name;
    std::function<void(engine::Input&, engine::Vector2)> Down;
    std::function<void(engine::Input&, engine::Vector2)> Move;
    std::function<void(engine::Input&, engine::Vector2)> Up;
};

// The finger keeps the id 3 through all three calls, which makes them one touch.
const DragCase kDrags[] = {
    {"Mouse", [](engine::Input& in, engine::Vector2 at) { in.MousePressed(at); },
     [](engine::Input& in, engine::Vector2 at) { in.MouseMoved(at); },
     [](engine::Input& in, engine::Vector2 at) { in.MouseReleased(at); }},
    {"Finger", [](engine::Input& in, engine::Vector2 at) { in.TouchBegan(3, at); },
     [](engine::Input& in, engine::Vector2 at) { in.TouchMoved(3, at); },
     [](engine::Input& in, engine::Vector2 at) { in.TouchEnded(3, at); }},
};

class LicenceDragTest : public AboutScreenTest, public ::testing::WithParamInterface<DragCase> {
protected:
    // A drag from one canvas point to another over a few frames, as the platform reports it.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        // Each event gets a frame of its own: a new input frame begins, the event is reported,
        // then the game runs once and sees it.
        const auto frame = [this](const std::function<void(engine::Input&)>& calls) {
            engine::Input& input = Runtime.GetInput();
            input.BeginFrame();
            calls(input);
            Frames(1);
        };
        // Tests give canvas points while the input takes screen points, so each point is converted
        // on the way.
        const auto screen = [this](engine::Vector2 at) { return Runtime.Ui().CanvasToScreen(at); };
        frame([&](engine::Input& input) { GetParam().Down(input, screen(from)); });
        // Five equal steps, the last exactly on the target: from 600 to 1000 the pointer passes
        // 680, 760, 840, 920 and 1000. The release then happens where the last move ended and adds
        // no distance.
        for (int step = 1; step <= 5; ++step) {
            const engine::Vector2 at = from + (to - from) * (static_cast<float>(step) / 5.0f);
            frame([&](engine::Input& input) { GetParam().Move(input, screen(at)); });
        }
        frame([&](engine::Input& input) { GetParam().Up(input, screen(to)); });
        // Begins another input frame so that the release is not still reported to whatever runs
        // next.
        Runtime.GetInput().BeginFrame();
    }
};

// Dragging up moves the text up by as much as the pointer moved, down brings it back, never
// past either end; a drag that starts on the header moves nothing.
TEST_P(LicenceDragTest, ScrollsTheTextWithThePointer) {
    Open();
    OpenLicence(0);
    std::string text;
    for (int line = 0; line < 300; ++line) {
        text += "Line " + std::to_string(line) + " of a long licence\n";
    }
    Text().SetText(text);
    // Leaves room for the drags below: an offset of 400 must not be cut short by the end of the
    // text.
    ASSERT_GT(Text().MaxOffset(), 1000.0f);
    const std::string top = Text().Body->Text();

    // Canvas y grows upwards, so 600 to 1000 is a drag up by 400, and the offset grows by the same
    // amount.
    Drag({540, 600}, {540, 1000});
    EXPECT_NEAR(Text().Offset(), 400.0f, 1.0f);
    EXPECT_NE(Text().Body->Text(), top) << "the lines in view follow the offset";
    EXPECT_FALSE(Text().Body->Text().starts_with("Line 0 "));

    Drag({540, 1000}, {540, 900});
    EXPECT_NEAR(Text().Offset(), 300.0f, 1.0f);
    // Down by 700 from an offset of 300 would give -400; the offset stops at 0 and the first lines
    // are back in view.
    Drag({540, 900}, {540, 200});
    EXPECT_EQ(Text().Offset(), 0.0f) << "the top of the text is as far as it goes";
    EXPECT_EQ(Text().Body->Text(), top);

    Drag({540, 1850}, {540, 1000});
    EXPECT_EQ(Text().Offset(), 0.0f) << "the header is no part of the text";
    // Twelve drags of 1300 ask for 15600 in all, more than the text has, so the offset must end
    // exactly at its maximum with the last line showing.
    for (int i = 0; i < 12; ++i) {
        Drag({540, 300}, {540, 1600});
    }
    EXPECT_EQ(Text().Offset(), Text().MaxOffset());
    EXPECT_TRUE(Text().Body->Text().find("Line 299 ") != std::string::npos);
}

// Uses the pointer's name as the test suffix, so the names in kDrags must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pointers, LicenceDragTest, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.Name); });

// A line with only a space and a dot becomes empty, a tab becomes four spaces and a carriage
// return is dropped. A final line break is kept if there is one and not added if there is none.
TEST(AboutScreenText, ReadsACopyrightFileAsItIsMeantToRead) {
    EXPECT_EQ(AboutScreen::Readable("Files: *\n .\n\tindented\r\nlast"),
              "Files: *\n\n    indented\nlast");
    EXPECT_EQ(AboutScreen::Readable("ends with a line break\n"), "ends with a line break\n");
}

}  // namespace
}  // namespace game
