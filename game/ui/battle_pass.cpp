/*
 * Awake builds one item per unlock number into a map keyed by that number, then orders the strip
 * to match. UpdateView passes the stored step to SetNumber, which sets the fill width, the scroll
 * and the borders, and then recolours the labels. The ascending order of the map carries both the
 * strip's layout and the early stop in SetNumber. Accent and text colours come from the themes
 * stored for two different slots, so they may belong to different themes.
 */
#include "game/ui/battle_pass.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/input/debug_keys.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_tweens.h"
#include "game/links/required_part.h"
#include "game/records/theme_part_search.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"

namespace game {

void BattlePass::SetNumber(int number) {
    if (number < 0) {
        return;
    }
    engine::RectTransform& line = Required(Line, "BattlePass.Line");
    const int childCount = line.GetTransform().ChildCount();
    // One child is not an item and steps count from 0, so the last step is the child count less
    // two: 12 children mean 11 items and steps 0 to 10. With that one child alone the result is
    // -1, caught below.
    if (number >= childCount - 1) {
        number = childCount - 2;
    }
    // A strip without items has no step to show.
    if (number < 0) {
        return;
    }
    const engine::Color accent =
        StoredAssets(SceneSettings(GetScene()), Library(), ThemeSlot::Accent).Colors.AccentColor;
    engine::Image& fillLine = Required(FillLine, "BattlePass.FillLine");
    fillLine.Color = accent;
    auto& fillRect = RequiredComponent<engine::RectTransform>(fillLine.Object());
    // Items lie one part width apart, so step 3 gives a fill 750 wide and moves the strip 750 to
    // the left.
    const float offset = _onePartWidth * static_cast<float>(number);
    fillRect.SizeDelta.x = offset;
    engine::UiTweens::AnchorPosX(line, -offset, 0.0f);

    const double reached = std::trunc(std::pow(2.0, number));
    // The border is coloured before the test, so the first item above 2^number is still included.
    // At step 2 the limit is 4: items 2, 4 and 8 are coloured, then the loop stops.
    for (const auto& [itemNumber, item] : _battlePassItems) {
        Required(Required(item, "BattlePass item").Border, "BattlePassItem.Border").Color = accent;
        if (reached < static_cast<double>(itemNumber)) {
            break;
        }
    }
}

void BattlePass::UpdateView() {
    const SettingsProvider& settings = SceneSettings(GetScene());
    SetNumber(settings.BattlePassNumber());
    const engine::Color text =
        StoredAssets(settings, Library(), ThemeSlot::Background).Colors.TextColor;
    for (const auto& [itemNumber, item] : _battlePassItems) {
        engine::Label& label =
            Required(Required(item, "BattlePass item").NumberLabel, "BattlePassItem.NumberLabel");
        // Only the colour follows the theme; the label keeps its own alpha.
        label.Color = text.WithAlpha(label.Color.a);
    }
}

void BattlePass::Awake() {
    Fill();
    Sort();
}

void BattlePass::Update() {
    const auto* keys = GetScene().GetService<engine::DebugKeys>();
    if (keys != nullptr && keys->GetKeyDown(engine::Key::X)) {
        SetNumber(_num);
        ++_num;
    }
}

// Themes in index order, then slots in track order: the same order as FindForTrack, so a number
// shared by two parts shows the part that search would return.
void BattlePass::Fill() {
    for (const Theme& theme : Library()) {
        for (const ThemeSlot slot : kTrackSlotOrder) {
            CheckAndFill(theme.ShopInformation.Get(slot));
        }
    }
}

void BattlePass::Sort() {
    // The map keeps its items in ascending number order already; the strip must follow it.
    for (const auto& [itemNumber, item] : _battlePassItems) {
        // Moving each item to the end in turn leaves them ascending, behind the child that is not
        // an item.
        Required(item, "BattlePass item").GetTransform().SetAsLastSibling();
    }
}

// The first part seen with a number supplies the picture and later ones are dropped. Number 0 gets
// no item.
void BattlePass::CheckAndFill(const AssetInfo& assetInfo) {
    if (assetInfo.Number == 0 || _battlePassItems.contains(assetInfo.Number)) {
        return;
    }
    if (!BattlePassItemPrefab) {
        throw std::logic_error("BattlePass: BattlePassItemPrefab is not set");
    }
    engine::SceneObject& object = GetScene().Instantiate(
        *BattlePassItemPrefab, Required(Line, "BattlePass.Line").GetTransform());
    auto& item = RequiredComponent<BattlePassItem>(object);
    Required(item.Preview, "BattlePassItem.Preview").Picture = assetInfo.Preview;
    Required(item.NumberLabel, "BattlePassItem.NumberLabel")
        .SetText(std::to_string(assetInfo.Number));
    _battlePassItems.emplace(assetInfo.Number, item);
}

const game::ThemesLibrary& BattlePass::Library() const {
    if (ThemesLibrary == nullptr) {
        throw std::logic_error("BattlePass: ThemesLibrary is not set");
    }
    return *ThemesLibrary;
}

}  // namespace game
