#include "engine/ui/text_wrap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

class TextWrapTest : public ::testing::Test {
protected:
    static constexpr float kSize = 30.0f;
    // As wide as "the quick brown" is drawn, so the table's breaks fall where the words do.
    float Width() const { return LineWidth(_font, kSize, "the quick brown"); }

    Font _font{UiSystem::kRegularFontPath};
};

TEST_F(TextWrapTest, BreaksAtTheLastSpaceThatFitsAndKeepsTheTextsOwnLines) {
    const struct {
        const char* Name;
        std::string Text;
        Lines Expected;
    } cases[] = {
        {"fits", "the quick", {"the quick"}},
        {"exactly the width", "the quick brown", {"the quick brown"}},
        {"one word over", "the quick brown fox", {"the quick brown", "fox"}},
        {"spaces at a break go", "the quick brown    fox", {"the quick brown", "fox"}},
        {"own lines and empty ones",
         "the\n\nquick brown fox jumps",
         {"the", "", "quick brown fox", "jumps"}},
        {"indent kept", "  the quick", {"  the quick"}},
        {"empty", "", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WrapText(_font, kSize, Width(), c.Text), c.Expected);
    }
    // A word wider than the line is split between two of its letters, keeping every one.
    const Lines split = WrapText(_font, kSize, Width(), "thequickbrownfoxjumps");
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0] + split[1], "thequickbrownfoxjumps");
}

// A long text of short and long words, wrapped narrow: no line is wider than asked, and the
// words come out whole and in order.
TEST_F(TextWrapTest, EveryLineFitsAndNoWordIsLost) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += (i % 7 == 0 ? "Copyright (C) 1997-2022 Sam Lantinga " : "and ") +
                std::string(i % 13 == 0 ? "\n" : "");
    }
    const Lines lines = WrapText(_font, kSize, Width(), text);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(LineWidth(_font, kSize, line), Width()) << line;
        joined += line + " ";
    }
    EXPECT_EQ(Words(joined), Words(text));
}

}  // namespace
}  // namespace engine
