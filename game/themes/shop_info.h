#pragma once
// The shop entries of one theme: for each of the six theme slots, the reward number that
// unlocks the part and the picture that shows it in the shop and on the reward track.

#include <stdexcept>

#include "engine/render/texture.h"

namespace game {

// The six independent looks a player picks, each from the theme stored for it.
enum class ThemeSlot { Background, BasketShield, BasketRing, Ball, Trajectory, Accent };

struct AssetInfo {
    int Number = 0;  // 0: not on the reward track, available from the start
    engine::TexturePtr Preview;
};

struct ShopInfo {
    AssetInfo Background;
    AssetInfo BasketShield;
    AssetInfo BasketRing;
    AssetInfo Ball;
    AssetInfo Trajectory;
    AssetInfo Accent;

    const AssetInfo& Get(ThemeSlot slot) const {
        switch (slot) {
            case ThemeSlot::Background:
                return Background;
            case ThemeSlot::BasketShield:
                return BasketShield;
            case ThemeSlot::BasketRing:
                return BasketRing;
            case ThemeSlot::Ball:
                return Ball;
            case ThemeSlot::Trajectory:
                return Trajectory;
            case ThemeSlot::Accent:
                return Accent;
        }
        throw std::invalid_argument("ShopInfo::Get: not a theme slot");
    }
};

}  // namespace game
