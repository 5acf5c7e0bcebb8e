#pragma once
// The templates of the prefabs library: ball and basket with their links, the miss cross, the
// floating "+N" and the ball's fire and smoke particles.

#include "engine/scene/scene.h"
#include "game/records/static_data_provider.h"

namespace game {

// Adds the "Ball" layer to the scene, which the ball template's root is put on.
PrefabsLibrary MakeGameTemplates(engine::Scene& scene);

}  // namespace game
