#pragma once
// Builds the user-interface canvas with every screen and fills the canvas references.

#include "engine/scene/scene.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

// The canvas is woken once it is complete, so every behaviour on it sees its fields set.
CanvasContext BuildSceneCanvas(engine::Scene& scene, const StaticDataProvider& staticData);

}  // namespace game
