/*
 * Chooses between a theme's two asset sets and returns a copy, so changing the result leaves the
 * theme as it was.
 */
#include "game/themes/theme.h"

#include "game/persistence/settings_provider.h"

namespace game {

ThemeAssets Theme::GetAssetsByFlashlightFlag(bool isFlashlightOn) const {
    return isFlashlightOn ? WithFlashlight : WithoutFlashlight;
}

ThemeAssets Theme::GetAssetsByCurrentFlashlightState() const {
    return GetAssetsByFlashlightFlag(SettingsProvider::IsFlashlightOn());
}

}  // namespace game
