/*
 * Turns a string into positioned, coloured glyph quads. SetText decodes and counts the characters,
 * but placing them waits until Paint finds the layout stale or the font or size changed. LayOut
 * keeps pen positions relative to the text block, so a moved rectangle or a new alignment needs
 * only new line origins. AddLook records a version number in place of the text and character
 * colours, so code that changes either must bump it.
 */
#include "engine/ui/label.h"

#include <stdexcept>

#include "engine/ui/utf8.h"

namespace engine {
namespace {

bool IsWhitespace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0;
}

// Into `result`, whose storage is reused, so a label whose text changes often stops allocating.
void DecodeUtf8(const std::string& text, std::u32string& result) {
    result.clear();
    for (std::size_t i = 0; i < text.size();) {
        result.push_back(NextCodepoint(text, i));
    }
}

}  // namespace

void Label::SetText(std::string text) {
    // Setting the same text again keeps the character colours and the version, so it causes no new
    // layout.
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    DecodeUtf8(_text, _codepoints);
    _visibleCount = 0;
    for (char32_t c : _codepoints) {
        _visibleCount += IsWhitespace(c) ? 0 : 1;
    }
    // Sized to the visible count because CheckIndex tests against that count before this vector is
    // indexed.
    _characterColors.assign(static_cast<std::size_t>(_visibleCount), std::nullopt);
    _layoutStale = true;
    ++_textVersion;
}

void Label::CheckIndex(int index) const {
    if (index < 0 || index >= _visibleCount) {
        throw std::out_of_range("Label: character index " + std::to_string(index) + " outside 0.." +
                                std::to_string(_visibleCount - 1) + " of '" + _text + "'");
    }
}

void Label::SetCharacterColor(int index, const engine::Color& color) {
    CheckIndex(index);
    _characterColors[static_cast<std::size_t>(index)] = color;
    // The layout stays valid, since colours do not move glyphs; the version alone reports the
    // change.
    ++_textVersion;
}

engine::Color Label::GetCharacterColor(int index) const {
    CheckIndex(index);
    return _characterColors[static_cast<std::size_t>(index)].value_or(Color);
}

const engine::Font* Label::ChosenFont(const engine::Font* regular, const engine::Font* bold) const {
    // A bold label falls back to the default bold font, not to a regular one, so the result is
    // null when neither bold font exists.
    if (Bold) {
        return BoldFont ? BoldFont.get() : bold;
    }
    return Font ? Font.get() : regular;
}

void Label::AddLook(UiSnapshot& snapshot, const engine::Font* regular,
                    const engine::Font* bold) const {
    Graphic::AddLook(snapshot, regular, bold);
    snapshot.Add(_textVersion);
    const engine::Font* font = ChosenFont(regular, bold);
    snapshot.Add(font);
    // A glyph placed or an atlas grown anywhere in the font may move this label's uvs.
    snapshot.Add(font != nullptr ? font->Generation() : 0);
    snapshot.Add(FontSize);
    snapshot.Add(Horizontal);
    snapshot.Add(Vertical);
}

void Label::LayOut(const engine::Font& font) {
    _placed.clear();
    // Starts with one line, so the entry for `line` exists before any line break is met.
    _lineWidths.assign(1, 0.0f);
    float penX = 0.0f;
    int line = 0;
    int index = 0;
    char32_t previous = 0;
    for (char32_t c : _codepoints) {
        if (c == U'\n') {
            _lineWidths[static_cast<std::size_t>(line)] = penX;
            _lineWidths.push_back(0.0f);
            ++line;
            penX = 0.0f;
            // Zero means no left neighbour, which stops kerning across a line break.
            previous = 0;
            continue;
        }
        if (previous != 0) {
            penX += font.Kerning(previous, c, FontSize);
        }
        const bool visible = !IsWhitespace(c);
        // Whitespace is placed but takes no index: "a b" gets 0, -1, 1, matching the colour slots
        // SetText made.
        _placed.push_back({c,
                           {penX, -font.LineHeight(FontSize) * static_cast<float>(line)},
                           line,
                           visible ? index++ : -1});
        penX += font.Advance(c, FontSize);
        previous = c;
    }
    _lineWidths[static_cast<std::size_t>(line)] = penX;
    _laidOutFont = &font;
    _laidOutSize = FontSize;
    _layoutStale = false;
}

Vector2 Label::LineOrigin(const UiRect& rect, int line, const engine::Font& font) const {
    const float width = _lineWidths[static_cast<std::size_t>(line)];
    float x = rect.Min.x;
    if (Horizontal == HorizontalAlign::Center) {
        x = rect.Center().x - width * 0.5f;
    } else if (Horizontal == HorizontalAlign::Right) {
        x = rect.Max().x - width;
    }
    const float lines = static_cast<float>(_lineWidths.size());
    // Example: ascent 30, descent -10, line height 44 and two lines give 30 + 10 + 44 = 84. In a
    // rectangle from y = 0 to 100, Middle puts the top at 50 + 42 = 92 and the first baseline at
    // 62.
    const float blockHeight =
        font.Ascent(FontSize) - font.Descent(FontSize) + (lines - 1.0f) * font.LineHeight(FontSize);
    float top = rect.Max().y;
    if (Vertical == VerticalAlign::Middle) {
        top = rect.Center().y + blockHeight * 0.5f;
    } else if (Vertical == VerticalAlign::Bottom) {
        top = rect.Min.y + blockHeight;
    }
    return {x, top - font.Ascent(FontSize)};
}

void Label::Paint(UiPainter& painter, const UiRect& rect,
                  const std::optional<engine::Color>& colorOverride) {
    const engine::Font* font = ChosenFont(painter.DefaultFont, painter.DefaultBoldFont);
    if (font == nullptr || _codepoints.empty() || FontSize <= 0.0f) {
        return;
    }
    if (_layoutStale || font != _laidOutFont || FontSize != _laidOutSize) {
        LayOut(*font);
    }
    const int rasterSize = Font::RasterSize(FontSize * painter.PixelsPerUnit());
    // Place every glyph first: a growing atlas moves the uvs of glyphs looked up before it grew.
    for (const PlacedCharacter& placed : _placed) {
        font->Glyph(placed.Codepoint, rasterSize);
    }
    const TexturePtr& atlas = font->Atlas(rasterSize);
    _lineOrigins.clear();
    for (int line = 0; line < static_cast<int>(_lineWidths.size()); ++line) {
        _lineOrigins.push_back(LineOrigin(rect, line, *font));
    }
    // Glyph boxes are in raster pixels: at FontSize 36 rasterised at 72, a box 40 pixels wide
    // covers 20 layout units.
    const float unitsPerPixel = FontSize / static_cast<float>(rasterSize);
    const engine::Color& tint = Tint();
    for (const PlacedCharacter& placed : _placed) {
        if (placed.Index < 0) {
            continue;
        }
        const AtlasGlyph glyph = font->Glyph(placed.Codepoint, rasterSize);
        if (glyph.Box.Size.x <= 0.0f || glyph.Box.Size.y <= 0.0f) {
            continue;
        }
        const Vector2 origin = _lineOrigins[static_cast<std::size_t>(placed.Line)] + placed.Pen;
        const UiRect box{origin + glyph.Box.Min * unitsPerPixel, glyph.Box.Size * unitsPerPixel};
        // An override replaces character colours and tint alike, which gives a drop shadow one
        // flat colour.
        const engine::Color color =
            colorOverride ? *colorOverride : Multiply(GetCharacterColor(placed.Index), tint);
        painter.Quad(atlas, box, glyph.Uv, color, true);
    }
}

}  // namespace engine
