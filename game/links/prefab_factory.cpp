/*
 * Turns a template into a bound entity in one call. Each Spawn checks the template, instantiates
 * it with the placement given, finds the MonoEntity on its root and only then creates the entity,
 * so a null template or a missing MonoEntity throws before the world gains an entity.
 * RequireMonoEntity is a free function that MonoEntitiesPool::Take calls too.
 */
#include "game/links/prefab_factory.h"

#include <stdexcept>
#include <string>

namespace game {

PrefabFactory::PrefabFactory(engine::World& world, engine::Scene& scene)
    : _world(&world), _scene(&scene) {}

engine::Entity PrefabFactory::Spawn(const engine::PrefabPtr& prefab) {
    CheckPrefabIsNull(prefab);
    return MakeMonoEntity(RequireMonoEntity(_scene->Instantiate(*prefab), *prefab));
}

engine::Entity PrefabFactory::Spawn(const engine::PrefabPtr& prefab, engine::Transform& parent) {
    CheckPrefabIsNull(prefab);
    return MakeMonoEntity(RequireMonoEntity(_scene->Instantiate(*prefab, parent), *prefab));
}

engine::Entity PrefabFactory::Spawn(const engine::PrefabPtr& prefab,
                                    const engine::Vector3& position,
                                    const engine::Quaternion& rotation) {
    CheckPrefabIsNull(prefab);
    return MakeMonoEntity(
        RequireMonoEntity(_scene->Instantiate(*prefab, position, rotation), *prefab));
}

engine::Entity PrefabFactory::Spawn(const engine::PrefabPtr& prefab,
                                    const engine::Vector3& position,
                                    const engine::Quaternion& rotation, engine::Transform& parent) {
    CheckPrefabIsNull(prefab);
    return MakeMonoEntity(
        RequireMonoEntity(_scene->Instantiate(*prefab, position, rotation, parent), *prefab));
}

engine::Entity PrefabFactory::MakeMonoEntity(MonoEntity& monoEntity) {
    const engine::Entity entity = _world->NewEntity();
    // Binding runs the links at once, so the entity is returned with their records already on it.
    monoEntity.Make(entity);
    return entity;
}

void PrefabFactory::CheckPrefabIsNull(const engine::PrefabPtr& prefab) {
    if (prefab == nullptr) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'prefab')");
    }
}

MonoEntity& RequireMonoEntity(engine::SceneObject& instance, const engine::Prefab& prefab) {
    if (MonoEntity* monoEntity = instance.GetComponent<MonoEntity>()) {
        return *monoEntity;
    }
    // The caller gets no reference when this throws, so the instance would otherwise stay in the
    // scene. It must not be used after this call, and the message takes its name from the
    // template.
    instance.GetScene().DestroyImmediate(instance);
    throw std::logic_error("The template " + prefab.Name() + " has no MonoEntity on its root.");
}

}  // namespace game
