/*
 * Splits text at its line breaks, then fits each paragraph to the width in one forward scan that
 * goes back to the start of a new line after each cut. Widths add up advances and kerning just as
 * Label::LayOut does, so wrapping and drawing agree.
 */
#include "engine/ui/text_wrap.h"

#include "engine/ui/utf8.h"

namespace engine {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

void WrapParagraph(const Font& font, float size, float width, std::string_view paragraph,
                   std::vector<std::string>& lines) {
    std::size_t lineStart = 0;
    std::size_t breakAt = kNone;
    bool inked = false;
    float pen = 0.0f;
    char32_t previous = 0;
    for (std::size_t next = 0; next < paragraph.size();) {
        const std::size_t at = next;
        const char32_t c = NextCodepoint(paragraph, next);
        const float advance =
            font.Advance(c, size) + (previous != 0 ? font.Kerning(previous, c, size) : 0.0f);
        // Spaces are not tested against the width, and leading ones offer no break because nothing
        // is inked yet.
        if (c == U' ') {
            // A run of spaces breaks at its first, so no line ends in a space.
            breakAt = inked && previous != U' ' ? at : breakAt;
        } else if (pen + advance > width && at > lineStart) {
            // With characters 10 wide and width 35, "ab cd" overflows at 'c' (40), is cut at the
            // space and gives "ab" and "cd". Requiring `at > lineStart` leaves at least one
            // character on a line, so the scan moves on even when the width is tiny.
            const std::size_t cut = breakAt != kNone ? breakAt : at;
            lines.emplace_back(paragraph.substr(lineStart, cut - lineStart));
            lineStart = paragraph.find_first_not_of(' ', cut);
            if (lineStart == kNone) {
                return;
            }
            // The new line is measured again from its start.
            next = lineStart;
            breakAt = kNone;
            inked = false;
            pen = 0.0f;
            previous = 0;
            continue;
        } else {
            inked = true;
        }
        pen += advance;
        previous = c;
    }
    // An empty paragraph skips the loop and still adds its empty line here.
    lines.emplace_back(paragraph.substr(lineStart));
}

}  // namespace

std::vector<std::string> WrapText(const Font& font, float size, float width,
                                  std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        WrapParagraph(font, size, width, text.substr(start, end - start), lines);
        if (end == kNone) {
            return lines;
        }
        start = end + 1;
    }
}

float LineWidth(const Font& font, float size, std::string_view line) {
    float pen = 0.0f;
    char32_t previous = 0;
    for (std::size_t next = 0; next < line.size();) {
        const char32_t c = NextCodepoint(line, next);
        pen += font.Advance(c, size) + (previous != 0 ? font.Kerning(previous, c, size) : 0.0f);
        previous = c;
    }
    return pen;
}

}  // namespace engine
