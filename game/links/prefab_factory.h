#pragma once
// Instantiates a template of a MonoEntity and binds the instance to a new entity of its world.

#include "engine/core/math.h"
#include "engine/ecs/world.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/links/mono_entity.h"

namespace game {

class PrefabFactory {
public:
    // The scene is where the templates are instantiated.
    PrefabFactory(engine::World& world, engine::Scene& scene);

    // Each throws std::invalid_argument naming "prefab" for a null template, before anything
    // is instantiated, and std::logic_error when the template's root has no MonoEntity.
    engine::Entity Spawn(const engine::PrefabPtr& prefab);
    engine::Entity Spawn(const engine::PrefabPtr& prefab, engine::Transform& parent);
    engine::Entity Spawn(const engine::PrefabPtr& prefab, const engine::Vector3& position,
                         const engine::Quaternion& rotation);
    engine::Entity Spawn(const engine::PrefabPtr& prefab, const engine::Vector3& position,
                         const engine::Quaternion& rotation, engine::Transform& parent);

private:
    engine::Entity MakeMonoEntity(MonoEntity& monoEntity);
    static void CheckPrefabIsNull(const engine::PrefabPtr& prefab);

    engine::World* _world;
    engine::Scene* _scene;
};

// The MonoEntity on the root of a fresh instance of prefab. When there is none the instance is
// destroyed at once and std::logic_error names the template.
MonoEntity& RequireMonoEntity(engine::SceneObject& instance, const engine::Prefab& prefab);

}  // namespace game
