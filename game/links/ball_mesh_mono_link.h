#pragma once
// The ball's model: replaces the children of its object with a new model and writes BallMeshLink
// onto the bound entity.

#include "engine/scene/prefab.h"
#include "game/links/mono_link.h"
#include "game/records/ball_records.h"

namespace game {

class BallMeshMonoLink : public MonoLink<BallMeshLink> {
public:
    void Make(engine::Entity entity) override { _entity = entity; }

    // The old children leave at the end of the frame. Throws std::invalid_argument for a null
    // template, before anything changes.
    void SetMesh(const engine::PrefabPtr& meshPrefab);

private:
    engine::Entity _entity;
};

}  // namespace game
