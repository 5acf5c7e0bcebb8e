#pragma once
// Named layers (up to 32). Layer 0 is "Default"; other names get the next free index.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    Layers();
    // The index of a name, adding it when new; throws std::length_error when all are taken.
    int Add(std::string_view name);
    // The index of a name, or -1 when no layer has it.
    int IndexOf(std::string_view name) const;
    const std::string& NameOf(int index) const;

    static std::uint32_t Mask(int index) { return 1u << static_cast<unsigned>(index); }

private:
    std::array<std::string, kCount> _names;
};

}  // namespace engine
