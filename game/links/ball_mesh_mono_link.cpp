/*
 * Swaps the model under a ball's object and keeps the bound entity's link pointing at the new one.
 */
#include "game/links/ball_mesh_mono_link.h"

#include <stdexcept>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/scene/scene.h"
#include "game/links/scene_children.h"

namespace game {

void BallMeshMonoLink::SetMesh(const engine::PrefabPtr& meshPrefab) {
    if (meshPrefab == nullptr) {
        throw std::invalid_argument("BallMeshMonoLink.SetMesh: meshPrefab is null.");
    }
    DestroyChildren(GetTransform());
    engine::SceneObject& mesh = GetScene().Instantiate(*meshPrefab, GetTransform());
    // Make only stores the entity, so a model set before binding goes unrecorded until SetMesh
    // runs again.
    if (engine::EcsExtensionsUtilities::NotNullAndAlive(_entity)) {
        _entity.Replace(BallMeshLink{&mesh});
    }
}

}  // namespace game
