#pragma once
// The authored scene and data with the entry behaviour, seen through what the theme slots
// change: the camera, the vignette, the labels, the models and the shop.

#include <string>

#include "engine/render/camera.h"
#include "game/records/flow_records.h"
#include "game/records/score_records.h"
#include "game/records/theme_slots.h"
#include "game/ui/get_battle_pass_item_window.h"
#include "game/ui/menu.h"
#include "game/ui/shop_screen.h"
#include "game/ui/trajectory_base.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {

class ThemesFixture : public MenuFixture {
protected:
    void StartAtMenu() {
        Start();
        // The colours fade in over 0.2 s.
        Seconds(0.5f);
    }
    void StartGame() {
        engine::WorldExtensions::NewEntityWith<HideMenuRequest>(AppWorld());
        Seconds(0.5f);
    }

    engine::Camera& Camera() const { return *engine::Camera::Main(SceneContext->GetScene()); }
    Theme ThemeAt(int index) const { return StaticData->ThemesLibrary[index]; }
    ThemeColors Colors(int theme, bool dark) const {
        return ThemeAt(theme).GetAssetsByFlashlightFlag(dark).Colors;
    }

    Shop& TheShop() const { return *Canvas().Shop; }
    ShopAssetsWindow& Window() const { return *TheShop().ShopAssetsWindow; }
    ShopAsset& Row(ThemeSlot slot) const { return Window().Asset(slot); }
    // Opens the shop from the menu, then the asset window of a theme as its card's tap does
    // (straight through the card's button, so an open window needs no closing first).
    void OpenTheme(int index) {
        if (!TheShop().Object().ActiveInHierarchy()) {
            Click(*TheMenu().ShopButton);
            Seconds(0.3f);
        }
        auto* card = TheShop().ThemesContainer->GetChild(index).Object().GetComponent<ShopTheme>();
        card->Button->OnClick();
        Frames(1);
    }
    // Taps the slot's row of the open window; the choice shows from the next frame.
    void TapRow(ThemeSlot slot) { Click(*Row(slot).Toggle); }
    void Choose(int theme, ThemeSlot slot) {
        OpenTheme(theme);
        TapRow(slot);
        Seconds(0.3f);
    }

    static void ExpectColor(const engine::Color& actual, const engine::Color& expected,
                            bool withAlpha = true) {
        EXPECT_NEAR(actual.r, expected.r, 1e-3f);
        EXPECT_NEAR(actual.g, expected.g, 1e-3f);
        EXPECT_NEAR(actual.b, expected.b, 1e-3f);
        if (withAlpha) {
            EXPECT_NEAR(actual.a, expected.a, 1e-3f);
        }
    }

    // The names of the children of a transform, in order.
    static std::string ChildNames(const engine::Transform& transform) {
        std::string names;
        for (int i = 0; i < transform.ChildCount(); ++i) {
            names += (i == 0 ? "" : ",") + transform.GetChild(i).Object().Name();
        }
        return names;
    }
};

}  // namespace game
