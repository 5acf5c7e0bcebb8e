#pragma once
// The shop: one card per theme; a card opens the asset window of its theme, with one row per
// theme slot. Switching a row on puts that theme's part into the slot, if the reward track has
// reached the part. Parts unlocked since the player last looked carry a "new" badge.

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"
#include "game/records/flow_records.h"
#include "game/records/game_flow.h"
#include "game/records/theme_slots.h"

namespace game {

// One row of the asset window. The Toggle is itself a button: its Interactable flag is the
// row's lock.
class ShopAsset : public engine::Component {
public:
    engine::Ref<engine::Label> NameLabel;
    engine::Ref<engine::Toggle> Toggle;
    engine::Ref<engine::Image> Image;
    // Shown while the row's part is unlocked but not yet seen; may be unset.
    engine::Ref<engine::SceneObject> NewBadge;
    // Shown instead of the toggle while the row is locked, its label telling the number that
    // unlocks it; may be unset.
    engine::Ref<engine::SceneObject> Lock;
    engine::Ref<engine::Label> LockLabel;

    // Unlocked when the reward track has reached number (0 is always unlocked).
    void UpdateActiveInfo(int number);
    // Replaces the turned-on handler that code gave the toggle before.
    void SetTurnedOnHandler(engine::UiEvent::Handler handler);
    void RemoveTurnedOnHandler();

private:
    engine::Subscription _turnedOn;
};

class ShopAssetsWindow : public engine::Component {
public:
    engine::Ref<engine::Label> ThemeNameLabel;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Image> BackImage;
    // One row per theme slot, at the slot's index.
    std::array<engine::Ref<ShopAsset>, kThemeSlotCount> Assets;

    // The slot's row; throws MissingPartError, naming it as "ShopAssetsWindow.BallAsset", when
    // it is not set.
    ShopAsset& Asset(ThemeSlot slot) const;
};

// One theme card; only Button is used by code, the rest is the card's look.
class ShopTheme : public engine::Component {
public:
    // At each slot's index; unset for a slot the card does not show.
    std::array<engine::Ref<engine::Image>, kThemeSlotCount> Previews;
    engine::Ref<engine::Label> NameLabel;
    engine::Ref<engine::SceneObject> Locker;
    engine::Ref<engine::Button> Button;
    // Shown while a part of the theme is unlocked but not yet seen; may be unset.
    engine::Ref<engine::SceneObject> NewBadge;
};

class Shop : public engine::Component {
public:
    // Set by the entry behaviour when it wakes; the scene does not own it.
    engine::Handle<GameFlow> Flow;
    const game::ThemesLibrary* ThemesLibrary = nullptr;
    engine::Ref<engine::Toggle> ShowAssetsWindowToggle;
    // Child i carries the ShopTheme of theme i.
    engine::Ref<engine::Transform> ThemesContainer;
    engine::Ref<game::ShopAssetsWindow> ShopAssetsWindow;
    engine::Ref<engine::Label> ThemeLabel;
    engine::Ref<engine::Image> BackImage;

    // Opens the asset window of a theme: its previews, which rows are in use, which are locked.
    void ShowAsset(int themeIndex);
    // Asks the application world's theme application for mode, whatever world is running.
    void SetupTheme(SetupThemeMode mode);
    // Whether a theme's part is unlocked and has not been shown in an asset window yet.
    bool IsNewPart(int themeIndex, ThemeSlot slot, int number) const;

protected:
    // Wires the cards and the back button; set the fields before the shop wakes.
    void Awake() override;
    // The cards' badges follow rewards reached while the shop was closed.
    void OnEnable() override;

private:
    void FillThemesContainer();
    void UpdateCardBadges();
    void MarkSeen(int themeIndex);
    const game::ThemesLibrary& Library() const;
};

}  // namespace game
