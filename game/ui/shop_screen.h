#pragma once
// The shop screen's holders: the screen itself, one card per theme, the asset window of the
// opened theme and its six rows (one per theme slot). Their logic is added elsewhere.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace game {

class GameStartup;
class ThemesLibrary;

// One row of the asset window. The Toggle is itself a button: its Interactable flag is the
// row's lock.
class ShopAsset : public engine::Component {
public:
    engine::Ref<engine::Label> NameLabel;
    engine::Ref<engine::Toggle> Toggle;
    engine::Ref<engine::Image> Image;
};

class ShopAssetsWindow : public engine::Component {
public:
    engine::Ref<engine::Label> ThemeNameLabel;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Image> BackImage;
    engine::Ref<ShopAsset> BackgroundAsset;
    engine::Ref<ShopAsset> BasketShieldAsset;
    engine::Ref<ShopAsset> BasketRingAsset;
    engine::Ref<ShopAsset> BallAsset;
    engine::Ref<ShopAsset> TrajectoryAsset;
    engine::Ref<ShopAsset> AccentAsset;
};

// One theme card; only Button is used by code, the rest is the card's look.
class ShopTheme : public engine::Component {
public:
    engine::Ref<engine::Image> BackgroundPreview;
    engine::Ref<engine::Image> BasketShieldPreview;
    engine::Ref<engine::Image> BasketRingPreview;
    engine::Ref<engine::Image> BallPreview;
    engine::Ref<engine::Image> TrajectoryPreview;
    engine::Ref<engine::Label> NameLabel;
    engine::Ref<engine::SceneObject> Locker;
    engine::Ref<engine::Button> Button;
};

class Shop : public engine::Component {
public:
    // Set by whoever creates the entry behaviour; the scene does not own it.
    engine::Ref<game::GameStartup> GameStartup;
    const game::ThemesLibrary* ThemesLibrary = nullptr;
    engine::Ref<engine::Toggle> ShowAssetsWindowToggle;
    // Child i carries the ShopTheme of theme i.
    engine::Ref<engine::Transform> ThemesContainer;
    engine::Ref<game::ShopAssetsWindow> ShopAssetsWindow;
    engine::Ref<engine::Label> ThemeLabel;
    engine::Ref<engine::Image> BackImage;
};

}  // namespace game
