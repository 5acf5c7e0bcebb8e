#pragma once
// Reuses the scene objects of one MonoEntity template: hands them out bound to an entity and
// parks them far above the field, switched off, when they come back: a parked object is in no
// update pass, no physics step and no camera's view.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/ecs/world.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "game/links/mono_entity.h"

namespace game {

class MonoEntitiesPool {
public:
    // Where parked objects wait, outside the camera's view.
    static constexpr engine::Vector3 kParkPosition{0.0f, 1000.0f, 0.0f};

    // The scene is where the template is instantiated when the pool runs empty.
    MonoEntitiesPool(engine::PrefabPtr prefab, engine::Scene& scene);
    MonoEntitiesPool(const MonoEntitiesPool&) = delete;
    MonoEntitiesPool& operator=(const MonoEntitiesPool&) = delete;

    // The object released last, switched on again, or a new instance at the park position,
    // bound to entity. Throws
    // std::invalid_argument for a dead entity (before taking anything) or a null template, and
    // std::logic_error when the template's root has no MonoEntity.
    MonoEntity& Take(engine::Entity entity);
    // Destroys the bound entity if it is alive, then parks the object.
    void Release(MonoEntity& instance);
    // Destroys the bound entity when started and parks the object timer seconds later. The
    // caller starts it on a behaviour that outlives the entity's world.
    engine::Routine Release(MonoEntity& instance, float timer);
    // The objects instantiated so far; for leak checks.
    std::size_t MadeCount() const { return _madeCount; }

private:
    using Stack = std::vector<engine::Ref<MonoEntity>>;

    // Kills the tweens of the object and its parts, stills its body, switches its nets off, then
    // parks it and switches it off.
    static void Disable(MonoEntity& instance);
    // Parks and pushes, unless the object is already parked: pushing it twice would hand one
    // object to two entities.
    static void Park(Stack& pool, MonoEntity& instance);
    static void DestroyEntity(const MonoEntity& instance);

    // Shared with the timed releases, which end quietly if the pool has gone.
    std::shared_ptr<Stack> _pool;
    engine::PrefabPtr _monoEntityPrefab;
    engine::Scene* _scene;
    std::size_t _madeCount = 0;
};

}  // namespace game
