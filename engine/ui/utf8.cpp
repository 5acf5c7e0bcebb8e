/*
 * Decodes by lead byte: its high bits give the length, then the continuation bytes add six bits
 * each.
 */
#include "engine/ui/utf8.h"

namespace engine {

// The caller must keep index below text.size(), as the lead byte is read unchecked.
char32_t NextCodepoint(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || index + length > text.size()) {
        ++index;
        return kReplacementCharacter;
    }
    // The mask keeps the lead's payload: 0x1F for two bytes, 0x0F for three.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[index + k]);
        valid = valid && (next & 0xC0) == 0x80;
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0, below 0x80.
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
    if (!valid || codepoint < minimum || codepoint > 0x10FFFF ||
        (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        // Skipping one byte lets the next be tried as a lead.
        ++index;
        return kReplacementCharacter;
    }
    index += static_cast<std::size_t>(length);
    return codepoint;
}

}  // namespace engine
