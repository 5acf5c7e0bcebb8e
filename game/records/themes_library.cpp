/*
 * Reads and replaces themes by value, both behind one index check that throws before the list is
 * touched.
 */
#include "game/records/themes_library.h"

#include <stdexcept>
#include <string>

namespace game {

Theme ThemesLibrary::operator[](int index) const {
    return _themes[CheckedIndex(index)];
}

void ThemesLibrary::Set(int index, Theme value) {
    _themes[CheckedIndex(index)] = std::move(value);
}

std::size_t ThemesLibrary::CheckedIndex(int index) const {
    // An empty library rejects every index, and the message then reads 0..-1.
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("ThemesLibrary: index " + std::to_string(index) +
                                " is outside 0.." + std::to_string(Count() - 1));
    }
    return static_cast<std::size_t>(index);
}

}  // namespace game
