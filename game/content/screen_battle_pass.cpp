/*
 * Builds the strip of the reward track and gives BattlePass what it needs to run it: the themes,
 * the strip, its fill bar and a template for the items. No item is made here; the strip only gets
 * its length, from the count of different unlock numbers, and a row layout that spaces its later
 * children.
 */
#include "game/content/screen_battle_pass.h"

#include <memory>
#include <set>

#include "engine/scene/scene_object.h"
#include "game/content/scene_row_layout.h"
#include "game/records/theme_slots.h"

namespace game {
namespace {

// The track's step; BattlePass scrolls by the same length.
constexpr float kStep = 250.0f;
// With a step of 250 this leaves 100 between neighbouring items.
constexpr float kItemSize = 150.0f;
constexpr float kLineHeight = 14.0f;

// Goes through every slot of every theme and counts the different numbers, leaving out zero. Parts
// that share a number share a step: 3, 3, 5 and 0 count as 2.
int UnlockNumbersCount(const ThemesLibrary& themes) {
    std::set<int> numbers;
    for (const Theme& theme : themes) {
        for (const ThemeSlotRow& slot : kThemeSlots) {
            if (const int number = theme.ShopInformation.Get(slot.Slot).Number; number != 0) {
                numbers.insert(number);
            }
        }
    }
    return static_cast<int>(numbers.size());
}

// The palette is captured by value because the prefab keeps the lambda after this call has
// returned. The builder inside lives only while one item is built; its root serves as the
// switches' parent merely to satisfy the constructor, as no screen switch is made.
engine::PrefabPtr ItemTemplate(const UiPalette& palette) {
    return std::make_shared<const engine::Prefab>(
        "Battle Pass Item", [palette](engine::SceneObject& root) {
            UiBuilder ui(root.GetScene(), palette, root.GetTransform());
            auto& rect = root.AddComponent<engine::RectTransform>();
            rect.AnchorMin = rect.AnchorMax = {0.0f, 0.5f};
            rect.SizeDelta = {kItemSize, kItemSize};
            auto& item = root.AddComponent<BattlePassItem>();
            engine::Transform& at = root.GetTransform();
            const UiPlace centre{{0.5f, 0.5f}, {0.0f, 0.0f}, {kItemSize, kItemSize}};
            item.Border = ui.Circle("Border", at, centre, palette.Muted, 9.0f);
            // The order of creation is the order of drawing: border, then disc, then the preview
            // on top.
            item.Background =
                ui.Circle("Background", at, {{0.5f, 0.5f}, {0.0f, 0.0f}, {124.0f, 124.0f}},
                          palette.Panel, 124.0f);
            item.Preview = ui.Picture("Preview", at, {{0.5f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f}},
                                      nullptr, engine::Color::White());
            item.NumberLabel = ui.Text(
                "Number", at, {{0.5f, 0.0f}, {0.0f, -70.0f}, {240.0f, 60.0f}}, "", 48.0f, true);
        });
}

}  // namespace

BattlePass& BuildBattlePass(UiBuilder& ui, engine::Transform& parent, const UiPlace& place,
                            const ThemesLibrary& themes) {
    engine::SceneObject& root = ui.Node("Battle Pass", parent, place);
    // The strip runs from the first item's centre to the last one's, so five numbers need four
    // steps, 1000.
    const float length = kStep * static_cast<float>(UnlockNumbersCount(themes) - 1);
    // The step shown sits half a step left of the middle (the track scrolls the strip's x, so
    // the anchor says where): the four items around it are whole and the next ones lie wholly
    // beyond the screen's edges, none cut by them.
    const float stepShownAt = 0.5f - kStep / 2 / place.Size.x;
    // In a 1080 wide place the anchor is 0.5 - 125 / 1080, about 0.384. Items then lie 125 and 375
    // to either side of the middle; the outer ones end at 450, inside the edge at 540, and the
    // next begin at 625 - 75 = 550, outside it.
    engine::BoxShape& line = ui.Box("Line", root.GetTransform(),
                                    {{stepShownAt, 0.6f}, {0.0f, 0.0f}, {length, kLineHeight}},
                                    ui.Palette().Text.WithAlpha(0.15f), kLineHeight / 2);
    auto* lineRect = line.Object().GetComponent<engine::RectTransform>();
    // Node made the pivot equal to the anchor. Moving it to the left end puts the start of the
    // strip, and not some point along it, at the anchor.
    lineRect->Pivot = {0.0f, 0.5f};
    auto& layout = line.Object().AddComponent<SceneRowLayout>();
    layout.Spacing = kStep;
    layout.FirstChild = 1;  // the fill bar

    // Has to be the strip's first child, since the layout above skips exactly one. It starts with
    // no width at the left end.
    auto& fill =
        ui.Node("Fill Line", line.GetTransform(), {{0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kLineHeight}})
            .AddComponent<engine::Image>();
    fill.Color = ui.Palette().Accent;
    fill.CornerRadius = kLineHeight / 2;
    fill.RaycastTarget = false;

    auto& battlePass = root.AddComponent<BattlePass>();
    // Keeps the address, so the library must outlive the track.
    battlePass.ThemesLibrary = &themes;
    battlePass.BattlePassItemPrefab = ItemTemplate(ui.Palette());
    battlePass.Line = lineRect;
    battlePass.FillLine = fill;
    return battlePass;
}

}  // namespace game
