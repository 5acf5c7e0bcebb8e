#pragma once
// The raw bytes of every value that shapes what a canvas draws, taken each frame and compared
// with the last frame's: public fields that game code writes directly need no setter to show.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

class UiSnapshot {
public:
    void Clear() { _bytes.clear(); }

    // Plain values without padding (numbers, enums, pointers, float vectors and colours), so
    // equal values give equal bytes.
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const std::byte*>(&value);
        _bytes.insert(_bytes.end(), bytes, bytes + sizeof(T));
    }

    std::size_t Size() const { return _bytes.size(); }
    // Whether both hold the same bytes in [begin, end), which both must reach.
    bool SameIn(const UiSnapshot& other, std::size_t begin, std::size_t end) const {
        return std::equal(_bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                          _bytes.begin() + static_cast<std::ptrdiff_t>(end),
                          other._bytes.begin() + static_cast<std::ptrdiff_t>(begin));
    }

    friend bool operator==(const UiSnapshot&, const UiSnapshot&) = default;
    friend void swap(UiSnapshot& a, UiSnapshot& b) noexcept { a._bytes.swap(b._bytes); }

private:
    std::vector<std::byte> _bytes;
};

}  // namespace engine
