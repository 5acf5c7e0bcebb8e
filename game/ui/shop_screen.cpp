/*
 * Links the theme cards, the one asset window they share and the stored settings. Awake gives each
 * theme's card a click handler that calls ShowAsset, which refills the window's rows for that
 * theme, binds their toggles to it and then records the unlocked parts as seen. Turning a row on
 * stores the theme for that slot and then adds a request entity to the application world. New
 * badges depend on the reward number reached and the theme's seen mask; the cards' badges are
 * worked out again on enabling and after each opening.
 */
#include "game/ui/shop_screen.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/ecs/world_extensions.h"
#include "game/links/required_part.h"
#include "game/records/theme_slots.h"
#include "game/records/themes_library.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"

namespace game {

namespace {

// The highest reward number reached so far; 1 before any reward.
int HighestReachedNumber(const SettingsProvider& settings) {
    // A battle pass number of 3 gives 2^4 = 16, and -1 gives 1.
    return static_cast<int>(std::trunc(std::pow(2.0, settings.BattlePassNumber() + 1)));
}

bool IsUnlocked(const SettingsProvider& settings, int number) {
    return HighestReachedNumber(settings) >= number;
}

// A theme's seen mask has one bit per slot.
int SeenBit(ThemeSlot slot) {
    // The slot at index 2 has the mask 4.
    return 1 << SlotIndex(slot);
}

void ShowBadge(const engine::Ref<engine::SceneObject>& badge, bool shown) {
    if (engine::SceneObject* object = badge.Get()) {
        object->SetActive(shown);
    }
}

}  // namespace

void ShopAsset::UpdateActiveInfo(int number) {
    engine::Toggle& toggle = Required(Toggle, "ShopAsset.Toggle");
    const bool unlocked = IsUnlocked(SceneSettings(GetScene()), number);
    toggle.Interactable = unlocked;
    if (engine::SceneObject* lock = Lock.Get()) {
        lock->SetActive(!unlocked);
        // The toggle is hidden only when there is a lock to take its place; without one it stays
        // visible but cannot be used.
        toggle.Object().SetActive(unlocked);
    }
    if (engine::Label* label = LockLabel.Get()) {
        label->SetText("\u2605 " + std::to_string(number));
    }
}

void ShopAsset::SetTurnedOnHandler(engine::UiEvent::Handler handler) {
    _turnedOn = Required(Toggle, "ShopAsset.Toggle").TurnedOn.SubscribeScoped(std::move(handler));
}

void ShopAsset::RemoveTurnedOnHandler() {
    _turnedOn.Reset();
}

ShopAsset& ShopAssetsWindow::Asset(ThemeSlot slot) const {
    if (ShopAsset* asset = Assets[SlotIndex(slot)].Get()) {
        return *asset;
    }
    throw MissingPartError("ShopAssetsWindow." + std::string(RowOf(slot).Name) +
                           "Asset is not set");
}

bool Shop::IsNewPart(int themeIndex, ThemeSlot slot, int number) const {
    const SettingsProvider& settings = SceneSettings(GetScene());
    // Number 0 marks a part that needs no reward, so it is never announced as new.
    return number != 0 && IsUnlocked(settings, number) &&
           (settings.SeenShopParts(themeIndex) & SeenBit(slot)) == 0;
}

void Shop::Awake() {
    FillThemesContainer();
}

void Shop::OnEnable() {
    UpdateCardBadges();
}

void Shop::FillThemesContainer() {
    engine::Transform& container = Required(ThemesContainer, "Shop.ThemesContainer");
    const engine::Ref<Shop> self(this);
    for (int i = 0; i < Library().Count(); ++i) {
        if (i >= container.ChildCount()) {
            throw MissingPartError("Shop.ThemesContainer has no card for theme " +
                                   std::to_string(i));
        }
        auto& card = RequiredComponent<ShopTheme>(container.GetChild(i).Object());
        // The handler holds a Ref and tests it, so a click does nothing once the shop is gone.
        Required(card.Button, "ShopTheme.Button").Click.Subscribe([self, i] {
            if (self) {
                self->ShowAsset(i);
            }
        });
    }
    game::ShopAssetsWindow& window = Required(ShopAssetsWindow, "Shop.ShopAssetsWindow");
    const engine::Ref<engine::Toggle> toggle =
        &Required(ShowAssetsWindowToggle, "Shop.ShowAssetsWindowToggle");
    Required(window.BackButton, "ShopAssetsWindow.BackButton").Click.Subscribe([toggle] {
        if (toggle) {
            toggle->TurnOff();
        }
    });
}

void Shop::ShowAsset(int themeIndex) {
    const Theme theme = Library()[themeIndex];
    Required(ShowAssetsWindowToggle, "Shop.ShowAssetsWindowToggle").TurnOn();
    game::ShopAssetsWindow& window = Required(ShopAssetsWindow, "Shop.ShopAssetsWindow");
    Required(window.ThemeNameLabel, "ShopAssetsWindow.ThemeNameLabel").SetText(theme.Name);
    const engine::Ref<Shop> self(this);
    // The row handlers keep this pointer, so the settings must outlive their subscriptions.
    SettingsProvider* settings = &SceneSettings(GetScene());
    for (const ThemeSlotRow& row : kThemeSlots) {
        const ThemeSlot slot = row.Slot;
        ShopAsset& asset = window.Asset(slot);
        const AssetInfo& info = theme.ShopInformation.Get(slot);
        Required(asset.Image, "ShopAsset.Image").Picture = info.Preview;
        // Nothing listens while the state is set, so this stores nothing.
        asset.RemoveTurnedOnHandler();
        Required(asset.Toggle, "ShopAsset.Toggle")
            .SetState(StoredThemeIndex(*settings, slot) == themeIndex);
        // The rows are shared by all themes, so each opening binds them again to the theme on
        // show. The choice is stored before the request is made.
        asset.SetTurnedOnHandler([self, settings, slot, themeIndex] {
            StoreThemeIndex(*settings, slot, themeIndex);
            if (self) {
                self->SetupTheme(SetupModeOf(slot));
            }
        });
        asset.UpdateActiveInfo(info.Number);
        ShowBadge(asset.NewBadge, IsNewPart(themeIndex, slot, info.Number));
    }
    // Comes after the loop because the rows' badges are read from the seen mask; marking first
    // would hide them on the very opening that should show them.
    MarkSeen(themeIndex);
}

void Shop::SetupTheme(SetupThemeMode mode) {
    engine::World* world = Required(Flow, "Shop.Flow").ApplicationWorld();
    if (world == nullptr) {
        throw MissingPartError("The application world does not exist");
    }
    engine::WorldExtensions::NewEntityWith(*world, SetupCurrentThemeRequest{mode});
}

void Shop::UpdateCardBadges() {
    const engine::Transform* container = ThemesContainer.Get();
    // Returns quietly where FillThemesContainer throws, so missing links are reported there and
    // not from a badge refresh.
    if (container == nullptr || ThemesLibrary == nullptr) {
        return;
    }
    int index = 0;
    for (const Theme& theme : Library()) {
        if (index >= container->ChildCount()) {
            return;
        }
        bool hasNew = false;
        for (const ThemeSlotRow& row : kThemeSlots) {
            hasNew =
                hasNew || IsNewPart(index, row.Slot, theme.ShopInformation.Get(row.Slot).Number);
        }
        if (auto* card = container->GetChild(index).Object().GetComponent<ShopTheme>()) {
            ShowBadge(card->NewBadge, hasNew);
        }
        ++index;
    }
}

void Shop::MarkSeen(int themeIndex) {
    const Theme theme = Library()[themeIndex];
    SettingsProvider& settings = SceneSettings(GetScene());
    int seen = settings.SeenShopParts(themeIndex);
    for (const ThemeSlotRow& row : kThemeSlots) {
        // A locked part keeps its bit clear, so it can still show as new once its reward is
        // reached. With a mask of 1, an unlocked part at slot index 2 makes it 1 | 4 = 5.
        if (IsUnlocked(settings, theme.ShopInformation.Get(row.Slot).Number)) {
            seen |= SeenBit(row.Slot);
        }
    }
    settings.SetSeenShopParts(themeIndex, seen);
    // Clears the card's badge too, since the parts just shown now count as seen.
    UpdateCardBadges();
}

const game::ThemesLibrary& Shop::Library() const {
    if (ThemesLibrary == nullptr) {
        throw MissingPartError("Shop.ThemesLibrary is not set");
    }
    return *ThemesLibrary;
}

}  // namespace game
