#pragma once
// One authored bundle of looks: the models of ball, basket ring and shield, a light and a dark
// asset set, and the shop entries of its six slots. A value: copies share only the templates.

#include <string>

#include "engine/scene/prefab.h"
#include "game/themes/shop_info.h"
#include "game/themes/theme_assets.h"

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
    // Reads the stored flashlight flag at every call, so a switch shows at once.
    ThemeAssets GetAssetsByCurrentFlashlightState() const;
};

}  // namespace game
