/*
 * Recycles bound scene objects through a stack of Refs, so an object destroyed elsewhere leaves
 * only a null entry. Take pops or instantiates an object and binds it; both Release forms destroy
 * the entity and go through Park, which resets the object before pushing it. The timed form does
 * these two steps apart, so it checks the binding again before parking.
 */
#include "game/links/mono_entities_pool.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/cloth.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"
#include "game/links/prefab_factory.h"

namespace game {

// A null prefab is accepted here and reported only when Take has to instantiate. The scene is held
// by plain pointer and must outlive the calls to Take.
MonoEntitiesPool::MonoEntitiesPool(engine::PrefabPtr prefab, engine::Scene& scene)
    : _pool(std::make_shared<Stack>()), _monoEntityPrefab(std::move(prefab)), _scene(&scene) {}

MonoEntity& MonoEntitiesPool::Take(engine::Entity entity) {
    if (!engine::EcsExtensionsUtilities::NotNullAndAlive(entity)) {
        throw std::invalid_argument("MonoEntitiesPool.Take: the entity is not alive.");
    }
    MonoEntity* instance = nullptr;
    // Objects destroyed behind the pool's back read null and are dropped.
    while (instance == nullptr && !_pool->empty()) {
        // If A and then B were parked and B has since been destroyed, the first pass pops a null
        // and the second returns A.
        instance = _pool->back().Get();
        _pool->pop_back();
    }
    if (instance == nullptr) {
        if (_monoEntityPrefab == nullptr) {
            throw std::invalid_argument("Value cannot be null. (Parameter 'prefab')");
        }
        engine::SceneObject& object =
            _scene->Instantiate(*_monoEntityPrefab, kParkPosition, engine::IdentityRotation());
        instance = &RequireMonoEntity(object, *_monoEntityPrefab);
        // Counted only once the MonoEntity has been found, so a throw above leaves the count
        // unchanged.
        ++_madeCount;
    }
    // Undoes only the switch-off: position, kinematic body and nets stay as Disable left them, for
    // the caller to set.
    instance->Object().SetActive(true);
    instance->Make(entity);
    return *instance;
}

void MonoEntitiesPool::Release(MonoEntity& instance) {
    DestroyEntity(instance);
    Park(*_pool, instance);
}

engine::Routine MonoEntitiesPool::Release(MonoEntity& instance, float timer) {
    const engine::Ref<MonoEntity> ref(instance);
    const std::weak_ptr<Stack> pool = _pool;
    // Remembers the binding at the time of the call. If the object is rebound from entity 1 to
    // entity 2 during the wait, the handles differ and the last step leaves it in play.
    const engine::Entity released = instance.Entity();
    engine::Routine routine;
    routine
        .Do([ref] {
            if (const MonoEntity* target = ref.Get()) {
                DestroyEntity(*target);
            }
        })
        .Wait(timer)
        .Do([ref, pool, released] {
            // The lock keeps the stack alive until the push is done, even if the pool goes away
            // meanwhile.
            const auto stack = pool.lock();
            MonoEntity* target = ref.Get();
            if (target == nullptr || stack == nullptr) {
                return;
            }
            // Bound again since: it was released once more and taken in between.
            if (target->Entity() != released) {
                engine::Log::Warning("MonoEntitiesPool: " + target->Object().Name() +
                                     " was taken again before its timed release; ignored.");
                return;
            }
            Park(*stack, *target);
        });
    return routine;
}

void MonoEntitiesPool::Disable(MonoEntity& instance) {
    engine::Transform& transform = instance.GetTransform();
    // A tween still running would move the object again, even once a new game has taken it.
    engine::TransformTweens::KillHierarchy(transform);
    transform.SetPosition(kParkPosition);
    transform.SetLocalScale(engine::Vector3(1.0f));
    if (auto* body = instance.Object().GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
        body->SetIsKinematic(true);
    }
    // The spawn switches the net on again, once the basket hangs in the field.
    for (engine::Cloth* net : instance.Object().GetComponentsInChildren<engine::Cloth>()) {
        net->Object().SetActive(false);
    }
    instance.Object().SetActive(false);
}

// Static and given the stack, so a timed release can park without touching the pool object itself.
void MonoEntitiesPool::Park(Stack& pool, MonoEntity& instance) {
    const engine::Ref<MonoEntity> ref(instance);
    if (std::find(pool.begin(), pool.end(), ref) != pool.end()) {
        engine::Log::Warning("MonoEntitiesPool: " + instance.Object().Name() +
                             " is released while already in the pool; ignored.");
        return;
    }
    Disable(instance);
    pool.push_back(ref);
}

// The instance keeps its handle after the destroy, which is what the timed release later compares.
void MonoEntitiesPool::DestroyEntity(const MonoEntity& instance) {
    const engine::Entity entity = instance.Entity();
    if (engine::EcsExtensionsUtilities::NotNullAndAlive(entity)) {
        entity.Destroy();
    }
}

}  // namespace game
