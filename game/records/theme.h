#pragma once
// One authored bundle of looks: the models of ball, basket ring and shield, a light and a dark
// asset set, and the shop entries of its six slots. A value: copies share only the templates.

#include <string>

#include "engine/scene/prefab.h"
#include "game/records/shop_info.h"
#include "game/records/theme_assets.h"

namespace game {

struct Theme {
    ShopInfo ShopInformation;
    std::string Name;
    engine::PrefabPtr BallPrefab;
    engine::PrefabPtr CartPrefab;  // the basket ring, carrying the net
    engine::PrefabPtr ShieldPrefab;
    ThemeAssets WithoutFlashlight;
    ThemeAssets WithFlashlight;

    ThemeAssets GetAssetsByFlashlightFlag(bool isFlashlightOn) const;
};

}  // namespace game
