#pragma once
// The reward track: one item per unlock number in ascending order on a horizontal strip, a
// fill bar and a scroll that show how far the player has come, and accent borders on the
// items reached. It only displays the stored BattlePassNumber; the reward window raises it.
//
// Set every field before the behaviour wakes (in its template, or on an inactive object):
// Awake builds the items. Awake does not read BattlePassNumber, because on a fresh
// installation the settings are not seeded yet and the absent key would read as step 0;
// the application calls UpdateView once the settings are seeded.

#include <map>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/records/shop_info.h"
#include "game/records/themes_library.h"
#include "game/ui/battle_pass_item.h"

namespace game {

class BattlePass : public engine::Component {
public:
    const game::ThemesLibrary* ThemesLibrary = nullptr;
    engine::PrefabPtr BattlePassItemPrefab;  // its root carries a BattlePassItem
    // The strip and parent of the items. Besides them it holds exactly one child, which the
    // clamp of SetNumber counts.
    engine::Ref<engine::RectTransform> Line;
    engine::Ref<engine::Image> FillLine;  // needs a RectTransform; its width is the progress

    // Shows the track at step `number` (the reward 2^(number + 1) reached); negative numbers
    // leave the display as it is, numbers beyond the last item show the last one.
    void SetNumber(int number);
    // Shows the stored BattlePassNumber and recolours the item numbers with the text colour.
    void UpdateView();

protected:
    void Awake() override;
    // Debug stepping, under --debug only: each press of X shows the next step, from 0, without
    // storing it.
    void Update() override;

private:
    void Fill();
    void Sort();
    void CheckAndFill(const AssetInfo& assetInfo);
    const game::ThemesLibrary& Library() const;

    float _onePartWidth = 250.0f;
    int _num = 0;
    std::map<int, engine::Ref<BattlePassItem>> _battlePassItems;
};

}  // namespace game
