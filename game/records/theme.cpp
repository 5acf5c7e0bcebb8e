/*
 * Chooses between a theme's two asset sets and returns a copy.
 */
#include "game/records/theme.h"

namespace game {

ThemeAssets Theme::GetAssetsByFlashlightFlag(bool isFlashlightOn) const {
    return isFlashlightOn ? WithFlashlight : WithoutFlashlight;
}

}  // namespace game
