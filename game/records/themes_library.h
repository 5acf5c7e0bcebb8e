#pragma once
// The ordered list of every theme; a theme's position is the index that the settings, the shop
// and the reward track use. Reads hand out copies, so no reader can change the library.

#include <cstddef>
#include <iterator>
#include <vector>

#include "game/records/theme.h"

namespace game {

// The highest unlock number; the track has one item per power of two from 2 up to it.
inline constexpr int kHighestUnlockNumber = 4096;

class ThemesLibrary {
public:
    // Yields a copy of each theme in index order.
    class Iterator {
    public:
        using value_type = Theme;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;

        Iterator() = default;
        Theme operator*() const { return (*_themes)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        friend class ThemesLibrary;
        Iterator(const std::vector<Theme>* themes, std::size_t index)
            : _themes(themes), _index(index) {}

        const std::vector<Theme>* _themes = nullptr;
        std::size_t _index = 0;
    };

    ThemesLibrary() = default;
    explicit ThemesLibrary(std::vector<Theme> themes) : _themes(std::move(themes)) {}

    // Both throw std::out_of_range outside 0..Count()-1: a stored index that names no theme.
    Theme operator[](int index) const;
    // The indexer's write: stores a copy of value.
    void Set(int index, Theme value);

    int Count() const { return static_cast<int>(_themes.size()); }
    Iterator begin() const { return {&_themes, 0}; }
    Iterator end() const { return {&_themes, _themes.size()}; }

private:
    std::size_t CheckedIndex(int index) const;

    std::vector<Theme> _themes;
};

}  // namespace game
