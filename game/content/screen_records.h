#pragma once
// The records screen: the best score, four tiles of totals, the chart of the last games and the
// button that watches the best game; the menu's leaderboard button opens it.

#include "engine/scene/transform.h"
#include "game/content/scene_ui_builder.h"
#include "game/records/game_scene_context.h"

namespace game {

// Fills Records of `canvas` and wires the menu's LeaderboardsButton, so the menu must be built
// first.
void BuildRecordsScreen(UiBuilder& ui, engine::Transform& parent, CanvasContext& canvas);

}  // namespace game
