#pragma once
// Text in a layout rectangle: font, size in layout units, alignment, line breaks on '\n', and
// colours per visible character (whitespace is laid out but is not a character here).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Graphic {
public:
    FontPtr Font;      // null uses the UI system's regular font
    FontPtr BoldFont;  // null uses the UI system's bold font
    bool Bold = false;
    float FontSize = 36.0f;
    HorizontalAlign Horizontal = HorizontalAlign::Center;
    VerticalAlign Vertical = VerticalAlign::Middle;

    const std::string& Text() const { return _text; }
    // UTF-8; invalid bytes show as U+FFFD. A different text drops the per-character colours.
    void SetText(std::string text);

    int CharacterCount() const { return _visibleCount; }
    // Index counts visible characters; throws std::out_of_range outside 0..CharacterCount()-1.
    void SetCharacterColor(int index, const engine::Color& color);
    // The character's own colour (it replaces the label's, alpha included), or the label's
    // colour when it has none.
    engine::Color GetCharacterColor(int index) const;

    void AddLook(UiSnapshot& snapshot, const engine::Font* regular,
                 const engine::Font* bold) const override;
    void Paint(UiPainter& painter, const UiRect& rect,
               const std::optional<engine::Color>& colorOverride) override;

private:
    struct PlacedCharacter {
        char32_t Codepoint = 0;
        Vector2 Pen;  // baseline start, from the top-left of the text block
        int Line = 0;
        int Index = -1;  // visible-character index, -1 for whitespace
    };

    // The font this label draws with, given the system's defaults.
    const engine::Font* ChosenFont(const engine::Font* regular, const engine::Font* bold) const;
    void CheckIndex(int index) const;
    void LayOut(const engine::Font& font);
    Vector2 LineOrigin(const UiRect& rect, int line, const engine::Font& font) const;

    std::string _text;
    std::u32string _codepoints;
    int _visibleCount = 0;
    std::vector<std::optional<engine::Color>> _characterColors;
    std::uint64_t _textVersion = 0;  // bumped by every change of text or character colour

    std::vector<PlacedCharacter> _placed;
    std::vector<float> _lineWidths;
    std::vector<Vector2> _lineOrigins;  // baseline starts in the rect, rebuilt at each paint
    const engine::Font* _laidOutFont = nullptr;
    float _laidOutSize = -1.0f;
    bool _layoutStale = true;
};

}  // namespace engine
