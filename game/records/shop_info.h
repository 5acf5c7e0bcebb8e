#pragma once
// The shop entries of one theme: for each theme slot, the reward number that unlocks the part
// and the picture that shows it in the shop and on the reward track.

#include "engine/render/texture.h"

namespace game {

enum class ThemeSlot;

struct AssetInfo {
    int Number = 0;  // 0: not on the reward track, available from the start
    engine::TexturePtr Preview;
};

// One field per theme slot, named as the slot (see theme_slots.h).
struct ShopInfo {
    AssetInfo Background;
    AssetInfo BasketShield;
    AssetInfo BasketRing;
    AssetInfo Ball;
    AssetInfo Trajectory;
    AssetInfo Accent;

    const AssetInfo& Get(ThemeSlot slot) const;
};

}  // namespace game
