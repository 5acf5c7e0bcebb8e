#pragma once
// The about screen: the game's name and version, a row per licence of what it ships, and the
// window that shows a licence's text; the menu's flag button opens it. What it lists is the
// AboutInfo the app registered on the scene, if any.

#include "engine/scene/transform.h"
#include "game/content/scene_ui_builder.h"
#include "game/records/game_scene_context.h"

namespace game {

// Fills About of `canvas` and wires the menu's ChallengesButton (the flag), so the menu must be
// built first.
void BuildAboutScreen(UiBuilder& ui, engine::Transform& parent, CanvasContext& canvas);

}  // namespace game
