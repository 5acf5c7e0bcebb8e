#pragma once
// Finding the theme part that carries a reward number. Each caller scans the themes in index
// order and stops at the first theme with a match, but checks the six slots in its own order,
// so when two parts share a number each caller keeps the one it has always shown.

#include <array>
#include <optional>

#include "game/themes/themes_library.h"

namespace game {

struct ThemePartMatch {
    int ThemeIndex = 0;
    ThemeSlot Slot = ThemeSlot::Background;

    bool operator==(const ThemePartMatch&) const = default;
};

using SlotOrder = std::array<ThemeSlot, 6>;

// Equipping a reward.
inline constexpr SlotOrder kEquipSlotOrder{ThemeSlot::Background, ThemeSlot::BasketShield,
                                           ThemeSlot::BasketRing, ThemeSlot::Ball,
                                           ThemeSlot::Trajectory, ThemeSlot::Accent};
// The reward window's preview.
inline constexpr SlotOrder kPreviewSlotOrder{ThemeSlot::Accent,     ThemeSlot::Background,
                                             ThemeSlot::Ball,       ThemeSlot::Trajectory,
                                             ThemeSlot::BasketRing, ThemeSlot::BasketShield};
// Placing items on the reward track.
inline constexpr SlotOrder kTrackSlotOrder{ThemeSlot::Ball,         ThemeSlot::BasketRing,
                                           ThemeSlot::BasketShield, ThemeSlot::Trajectory,
                                           ThemeSlot::Background,   ThemeSlot::Accent};

// Empty when no part of any theme carries the number.
std::optional<ThemePartMatch> FindPart(const ThemesLibrary& library, int number,
                                       const SlotOrder& order);

inline std::optional<ThemePartMatch> FindForEquip(const ThemesLibrary& library, int number) {
    return FindPart(library, number, kEquipSlotOrder);
}
inline std::optional<ThemePartMatch> FindForPreview(const ThemesLibrary& library, int number) {
    return FindPart(library, number, kPreviewSlotOrder);
}
inline std::optional<ThemePartMatch> FindForTrack(const ThemesLibrary& library, int number) {
    return FindPart(library, number, kTrackSlotOrder);
}

}  // namespace game
