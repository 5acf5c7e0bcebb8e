#pragma once
// The reward track of the menu: a strip with its fill bar whose items are made from a round
// item template, one step apart.

#include "engine/scene/transform.h"
#include "game/content/scene_ui_builder.h"
#include "game/records/themes_library.h"
#include "game/ui/battle_pass.h"

namespace game {

BattlePass& BuildBattlePass(UiBuilder& ui, engine::Transform& parent, const UiPlace& place,
                            const ThemesLibrary& themes);

}  // namespace game
