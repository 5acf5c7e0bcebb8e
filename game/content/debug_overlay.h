#pragma once
// What only a --debug run shows over the screens: the frame counter, and a panel behind a
// small button with the haptics test buttons, the reward-track setters and a way to watch the
// best game.

#include "engine/scene/scene.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"
#include "game/startup/game_startup.h"

namespace game {

// Builds onto the canvas of `context`; the startup is where "reach the next reward" asks the
// running game, as a goal would.
void BuildDebugOverlay(engine::Scene& scene, GameSceneContext& context,
                       const StaticDataProvider& staticData, GameStartup& startup);

}  // namespace game
