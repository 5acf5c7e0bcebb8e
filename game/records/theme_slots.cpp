/*
 * Finds a slot's shop entry through the member pointer in its table row.
 */
#include "game/records/theme_slots.h"

namespace game {

const AssetInfo& ShopInfo::Get(ThemeSlot slot) const {
    return this->*RowOf(slot).Entry;
}

}  // namespace game
