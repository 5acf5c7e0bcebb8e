#pragma once
// The menu screen: title, reward track, best and saved scores, the big start button, the
// display switches and the round buttons of the other screens.

#include "engine/scene/transform.h"
#include "game/content/scene_ui_builder.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

// Fills Menu, HighScoreLabel, CurrentScoreLabel and BattlePass of `canvas`.
void BuildMenuScreen(UiBuilder& ui, engine::Transform& parent, const StaticDataProvider& data,
                     CanvasContext& canvas);

}  // namespace game
