#pragma once
// Finding the theme part that carries a reward number. Each caller scans the themes in index
// order and stops at the first theme with a match, but checks the slots in its own order,
// so when two parts share a number each caller keeps the one it has always shown.

#include <array>
#include <optional>
#include <stdexcept>

#include "game/records/theme_slots.h"
#include "game/records/themes_library.h"

namespace game {

struct ThemePartMatch {
    int ThemeIndex = 0;
    ThemeSlot Slot = ThemeSlot::Background;

    bool operator==(const ThemePartMatch&) const = default;
};

// The slots sorted by one of the places the slot table gives them; a place that no slot or two
// slots hold stops the build.
constexpr SlotOrder OrderBy(int ThemeSlotRow::*place) {
    SlotOrder order{};
    std::array<bool, kThemeSlotCount> taken{};
    for (const ThemeSlotRow& row : kThemeSlots) {
        const int at = row.*place;
        if (at < 0 || at >= static_cast<int>(kThemeSlotCount) || taken[at]) {
            throw std::logic_error("every place of a search order is held by exactly one slot");
        }
        taken[at] = true;
        order[at] = row.Slot;
    }
    return order;
}

// Equipping a reward.
inline constexpr SlotOrder kEquipSlotOrder = AllSlots();
// The reward window's preview.
inline constexpr SlotOrder kPreviewSlotOrder = OrderBy(&ThemeSlotRow::PreviewPlace);
// Placing items on the reward track.
inline constexpr SlotOrder kTrackSlotOrder = OrderBy(&ThemeSlotRow::TrackPlace);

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
