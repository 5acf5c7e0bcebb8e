#pragma once
// The basket's models: replaces the shield and the cart (ring and net) under their containers
// and writes BasketMeshesLink onto the bound entity.

#include "engine/scene/prefab.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/links/mono_link.h"
#include "game/records/basket_records.h"

namespace game {

class BasketMeshesMonoLink : public MonoLink<BasketMeshesLink> {
public:
    engine::Ref<engine::Transform> shieldContainer;
    engine::Ref<engine::Transform> cartContainer;

    void Make(engine::Entity entity) override { _entity = entity; }

    // The old models leave at the end of the frame. Throws std::invalid_argument for a null
    // template and std::logic_error for a missing container, before anything changes.
    void SetMesh(const engine::PrefabPtr& shieldPrefab, const engine::PrefabPtr& cartPrefab);

private:
    engine::Entity _entity;
};

}  // namespace game
