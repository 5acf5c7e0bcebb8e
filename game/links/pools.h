#pragma once
// The two pools of the game, one for balls and one for baskets, kept for the whole run.

#include <utility>

#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/links/mono_entities_pool.h"

namespace game {

class Pools {
public:
    Pools(engine::PrefabPtr ballPrefab, engine::PrefabPtr basketPrefab, engine::Scene& scene)
        : BallPool(std::move(ballPrefab), scene), BasketPool(std::move(basketPrefab), scene) {}

    MonoEntitiesPool BallPool;
    MonoEntitiesPool BasketPool;
};

}  // namespace game
