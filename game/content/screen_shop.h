#pragma once
// The shop screen: one card per theme, the asset window with a row per theme slot, and the
// close button; the menu's shop button opens it.

#include "engine/scene/transform.h"
#include "game/content/scene_ui_builder.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

// Fills Shop of `canvas` and wires the menu's ShopButton, so the menu must be built first.
void BuildShopScreen(UiBuilder& ui, engine::Transform& parent, const StaticDataProvider& data,
                     CanvasContext& canvas);

}  // namespace game
