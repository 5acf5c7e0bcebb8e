#pragma once
// Reads the themes library from its data file (assets/themes.json) and checks the rules the
// reward track relies on.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/records/themes_library.h"
#include "game/themes/theme_part_factory.h"

namespace game {

// The most themes the shop and the reward track are laid out for, and the longest name that a
// title shows.
inline constexpr std::size_t kMaxThemesCount = 64;
inline constexpr std::size_t kMaxThemeNameBytes = 40;

// Both throw engine::DataFileError naming the file and the field, or the rule, that is broken:
// no theme or more than kMaxThemesCount; a name that is empty or longer than
// kMaxThemeNameBytes; a colour channel outside 0..1; a Number that is neither 0 nor a power of
// two from 2 to kHighestUnlockNumber; a part of theme 0 (every slot's start theme) with a
// non-zero Number; a power of two in that range that no part unlocks; a template the factory
// did not make. A set without a "Background" description has no scenery.
ThemesLibrary LoadThemesLibrary(const std::filesystem::path& file, ThemePartFactory& factory);
// The library of a file's text; fileName is what errors name.
ThemesLibrary ParseThemesLibrary(std::string_view text, const std::string& fileName,
                                 ThemePartFactory& factory);

}  // namespace game
