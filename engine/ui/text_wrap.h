#pragma once
// Breaks text into lines that fit a width, as a label lays them out: at the text's own line
// breaks, else at the last space that fits, else (a word wider than the line) between
// characters. The spaces a break falls on are dropped; others, and empty lines, stay.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"

namespace engine {

std::vector<std::string> WrapText(const Font& font, float size, float width, std::string_view text);

// How wide a label draws one line of text.
float LineWidth(const Font& font, float size, std::string_view line);

}  // namespace engine
