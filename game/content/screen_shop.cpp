/*
 * Builds the shop: a grid with one card per theme, and over it a window with one row per theme
 * slot. Both are driven by kThemeSlots, and SlotIndex gives the place of each slot's picture or
 * row in the arrays of ShopTheme and ShopAssetsWindow. The cards are filled from the theme library
 * at once, while the window's rows start without pictures because one window serves whichever
 * theme is opened. BuildShopScreen wires the menu's shop button at the end, so the menu has to
 * exist by then.
 */
#include "game/content/screen_shop.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "game/content/scene_camera_color.h"
#include "game/content/scene_textures.h"
#include "game/content/ui_anchors.h"
#include "game/records/theme_slots.h"
#include "game/ui/menu.h"
#include "game/ui/shop_screen.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kCardSize{470.0f, 430.0f};
constexpr float kCardGap = 30.0f;
// Rows are 170 high, which leaves 30 between them.
constexpr float kRowStep = 200.0f;

// Small previews are 84 wide, so this leaves 16 between neighbours. Four take 3 * 100 + 84 = 384
// of the card's 470; five would need 484 and stick out.
constexpr float kSmallPreviewStep = 100.0f;

// The lowest reward number that unlocks a part of the theme, or 0 when all start unlocked.
int FirstUnlockNumber(const Theme& theme) {
    int first = 0;
    for (const ThemeSlotRow& row : kThemeSlots) {
        const int number = theme.ShopInformation.Get(row.Slot).Number;
        // Zero means unlocked from the start and is skipped, or it would win as the smallest.
        // Numbers 0, 10 and 4 give 4: 10 is taken while `first` is still 0, then 4 replaces it.
        if (number != 0 && (first == 0 || number < first)) {
            first = number;
        }
    }
    return first;
}

// The badge is created even for a theme without locked parts and is then just switched off, so
// ShopTheme::Locker refers to a real object on every card.
engine::SceneObject& Locker(UiBuilder& ui, engine::Transform& card, int unlockNumber) {
    engine::BoxShape& badge = ui.Box("Locker", card, {kTopRight, {-20, -20}, {200, 64}},
                                     ui.Palette().Text.WithAlpha(0.85f), 32.0f);
    ui.Text("Caption", badge.GetTransform(), {kCentre, {0, 0}, {200, 64}},
            "\u2605 " + std::to_string(unlockNumber), 48.0f, true)
        .Color = ui.Palette().Panel;
    badge.Object().SetActive(unlockNumber != 0);
    return badge.Object();
}

// A small accent pill saying the part is new to the player; the shop shows and hides it.
engine::SceneObject& NewBadge(UiBuilder& ui, engine::Transform& at, const UiPlace& place) {
    // A corner radius of half the height rounds the ends fully: 28 for the 56 high badges used
    // here.
    engine::BoxShape& pill = ui.Box("New Badge", at, place, ui.Palette().Accent, place.Size.y / 2);
    ui.Text("Caption", pill.GetTransform(), {kCentre, {0, 0}, place.Size}, "NEW", 36.0f, true)
        .Color = ui.Palette().Panel;
    pill.Object().SetActive(false);
    return pill.Object();
}

// Indices fill the grid row by row, two to a row. Index 3 gets x = 0.5 * 500 = 250 and y = -1 *
// 460 = -460. Six themes make three rows, 2 * 460 + 430 = 1350 of the container's 1500; a fourth
// row would pass its lower edge.
void AddThemeCard(UiBuilder& ui, engine::Transform& container, const Theme& theme, int index) {
    const Vector2 position{(index % 2 == 0 ? -0.5f : 0.5f) * (kCardSize.x + kCardGap),
                           -static_cast<float>(index / 2) * (kCardSize.y + kCardGap)};
    engine::BoxShape& card =
        ui.Card("Theme " + std::to_string(index), container, {kTop, position, kCardSize});
    auto& shopTheme = card.Object().AddComponent<ShopTheme>();
    // The button sits on the card itself, so the whole card is the click target.
    shopTheme.Button = card.Object().AddComponent<engine::Button>();
    engine::Transform& at = card.GetTransform();
    const ShopInfo& info = theme.ShopInformation;
    const engine::Color white = engine::Color::White();
    ui.Box("Preview Plate", at, {kTop, {0, -16}, {440, 285}}, ui.Palette().Plate, 30.0f);
    // The large preview over a row of small ones, centred.
    const auto smallCount = static_cast<float>(
        std::count_if(kThemeSlots.begin(), kThemeSlots.end(),
                      [](const ThemeSlotRow& row) { return row.OnCard == CardPreview::Small; }));
    // Centre of the leftmost small preview. Three previews start at -100 * 2 / 2 = -100 and go on
    // to 0 and 100; a single one lands on 0.
    float smallX = -kSmallPreviewStep * (smallCount - 1.0f) / 2.0f;
    for (const ThemeSlotRow& row : kThemeSlots) {
        const engine::TexturePtr& preview = info.Get(row.Slot).Preview;
        // A slot shown neither large nor small gets no picture, and its entry stays unset, so
        // readers of Previews have to allow for that.
        engine::Ref<engine::Image>& image = shopTheme.Previews[SlotIndex(row.Slot)];
        if (row.OnCard == CardPreview::Large) {
            // The large preview has one fixed place, so two slots marked Large would cover each
            // other.
            image = ui.Picture(std::string(row.Name) + " Preview", at, {kTop, {0, -30}, {200, 200}},
                               preview, white);
        } else if (row.OnCard == CardPreview::Small) {
            image = ui.Picture("Preview", at, {kTop, {smallX, -245}, {84, 84}}, preview, white);
            smallX += kSmallPreviewStep;
        }
    }
    shopTheme.NameLabel =
        ui.Text("Name Label", at, {kTop, {0, -345}, {440, 64}}, theme.Name, 52.0f, true);
    shopTheme.Locker = Locker(ui, at, FirstUnlockNumber(theme));
    shopTheme.NewBadge = NewBadge(ui, at, {kTopLeft, {20, -20}, {120, 56}});
}

// The row's height on the card comes from the slot's index, not from the order of calls: index 0
// lies at -200, index 2 at -600. On the 1440 high card six rows fit, the last ending at 1200 + 170
// = 1370; a seventh slot would need a taller card or a smaller step.
ShopAsset& AddAssetRow(UiBuilder& ui, engine::Transform& card, const ThemeSlotRow& slot) {
    const float index = static_cast<float>(SlotIndex(slot.Slot));
    engine::SceneObject& row = ui.Node(std::string(slot.Caption) + " Row", card,
                                       {kTop, {0, -200.0f - kRowStep * index}, {820, 170}});
    auto& asset = row.AddComponent<ShopAsset>();
    engine::Transform& at = row.GetTransform();
    ui.Box("Preview Back", at, {kLeft, {0, 0}, {150, 150}}, ui.Palette().Plate, 36.0f);
    asset.Image =
        ui.Picture("Image", at, {kLeft, {15, 0}, {120, 120}}, nullptr, engine::Color::White());
    // The name keeps the row's width; the badge of a new part sits under it.
    asset.NameLabel =
        ui.Text("Name Label", at, {kLeft, {185, 26}, {440, 64}}, slot.Caption, 48.0f, true);
    asset.NameLabel->Horizontal = engine::HorizontalAlign::Left;
    asset.Toggle = ui.Switch("Toggle", at, {kRight, {0, 0}, {150, 96}}, "");
    asset.NewBadge = NewBadge(ui, at, {kLeft, {185, -40}, {120, 56}});
    // The lock shares the right edge with the toggle and is added after it, so it covers the
    // toggle while both are active. Nothing here chooses between them; that depends on the theme
    // being shown.
    engine::BoxShape& lock =
        ui.Box("Lock", at, {kRight, {0, 0}, {180, 72}}, ui.Palette().Text.WithAlpha(0.85f), 36.0f);
    asset.LockLabel =
        ui.Text("Caption", lock.GetTransform(), {kCentre, {0, 0}, {180, 72}}, "", 40.0f, true);
    asset.LockLabel->Color = ui.Palette().Panel;
    asset.Lock = lock.Object();
    return asset;
}

// The window gets its rows and back button here, but the toggle that opens it goes to Shop, which
// is why `shop` is passed in.
ShopAssetsWindow& AddAssetsWindow(UiBuilder& ui, engine::Transform& parent, Shop& shop) {
    engine::SceneObject& root = ui.Fill("Shop Assets Window", parent);
    ui.Backdrop("Dim", root.GetTransform(), ui.Palette().Text.WithAlpha(0.35f));
    engine::Transform& card =
        ui.Card("Card", root.GetTransform(), {kCentre, {0, -20}, {940, 1440}}).GetTransform();
    auto& window = root.AddComponent<ShopAssetsWindow>();
    window.BackButton = ui.IconButton("Back Button", card, {kTopLeft, {40, -40}, {110, 110}},
                                      SceneTextures::BackArrow());
    // Kept apart from the button so that the icon can be changed without searching for it again.
    window.BackImage = window.BackButton->Object().GetComponentInChildren<engine::Image>(true);
    // A white disc would vanish on the white card.
    window.BackButton->Object().GetComponent<engine::CircleShape>()->Color =
        ui.Palette().Text.WithAlpha(0.08f);
    window.ThemeNameLabel =
        ui.Text("Theme Name Label", card, {kTop, {0, -60}, {600, 90}}, "", 72.0f, true);
    for (const ThemeSlotRow& slot : kThemeSlots) {
        window.Assets[SlotIndex(slot.Slot)] = AddAssetRow(ui, card, slot);
    }
    shop.ShowAssetsWindowToggle = ui.ScreenSwitch("Show Assets Window Toggle", root.GetTransform());
    return window;
}

// Returns the close button because it can't be wired yet: the toggle it turns off is created at
// the end of BuildShopScreen.
engine::Button& AddHeader(UiBuilder& ui, engine::Transform& at, Shop& shop) {
    engine::Button& close = ui.IconButton("Close Button", at, {kTopLeft, {50, -50}, {120, 120}},
                                          SceneTextures::BackArrow());
    shop.BackImage = close.Object().GetComponentInChildren<engine::Image>(true);
    shop.ThemeLabel =
        ui.Text("Theme Label", at, {kTop, {0, -60}, {600, 100}}, "THEMES", 80.0f, true);
    return close;
}

}  // namespace

void BuildShopScreen(UiBuilder& ui, engine::Transform& parent, const StaticDataProvider& data,
                     CanvasContext& canvas) {
    engine::SceneObject& screen = ui.Fill("Shop", parent);
    ui.Backdrop("Backdrop", screen.GetTransform(), engine::Color::White())
        .Object()
        .AddComponent<SceneCameraColor>();
    auto& shop = screen.AddComponent<Shop>();
    // Stored as a pointer, so the data provider has to outlive the shop.
    shop.ThemesLibrary = &data.ThemesLibrary;
    engine::Button& close = AddHeader(ui, screen.GetTransform(), shop);
    engine::SceneObject& container =
        ui.Node("Themes Container", screen.GetTransform(), {kTop, {0, -220}, {1000, 1500}});
    // Cards are made in library order, and nothing else is put into the container, so the position
    // of a card matches the index of its theme.
    for (int i = 0; i < data.ThemesLibrary.Count(); ++i) {
        AddThemeCard(ui, container.GetTransform(), data.ThemesLibrary[i], i);
    }
    shop.ThemesContainer = container.GetTransform();
    // Added after the grid so that the window and its dim lie over the cards.
    shop.ShopAssetsWindow = AddAssetsWindow(ui, screen.GetTransform(), shop);
    engine::Toggle& onOff = ui.ScreenSwitch("Shop On Off Toggle", screen.GetTransform());
    // Both buttons drive the same toggle: the menu's turns it on, the header's turns it off.
    OpenWith(*canvas.Menu->ShopButton, onOff, true);
    OpenWith(close, onOff, false);
    canvas.Shop = shop;
}

}  // namespace game
