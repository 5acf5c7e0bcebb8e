#pragma once
// The finish screen's two panels: the continue offer with its countdown ring, and the plain
// end of a game with a full field.

#include "engine/scene/transform.h"
#include "game/content/scene_ui_builder.h"
#include "game/records/game_scene_context.h"

namespace game {

// Fills Finish of `canvas`.
void BuildFinishScreen(UiBuilder& ui, engine::Transform& parent, CanvasContext& canvas);

}  // namespace game
