/*
 * Searches theme by theme, so an earlier theme wins whatever the slot order.
 */
#include "game/records/theme_part_search.h"

namespace game {

std::optional<ThemePartMatch> FindPart(const ThemesLibrary& library, int number,
                                       const SlotOrder& order) {
    int index = 0;
    for (const Theme& theme : library) {
        for (const ThemeSlot slot : order) {
            // A number of 0 matches the first part that is off the reward track.
            if (theme.ShopInformation.Get(slot).Number == number) {
                return ThemePartMatch{index, slot};
            }
        }
        ++index;
    }
    return std::nullopt;
}

}  // namespace game
