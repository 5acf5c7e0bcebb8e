#include "game/links/on_trigger_enter_entity_mono_link.h"

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/scene/scene_object.h"
#include "game/frame/ball_records.h"
#include "game/frame/flow_records.h"
#include "game/links/mono_entity.h"

namespace game {

namespace {

bool IsLiveBall(engine::Entity entity) {
    return engine::EcsExtensionsUtilities::NotNullAndAlive(entity) && entity.Has<BallTag>();
}

}  // namespace

void OnTriggerEnterEntityMonoLink::OnTriggerEnter(engine::Collider& other) {
    const MonoEntity* otherMonoEntity = other.Object().GetComponent<MonoEntity>();
    const engine::Entity otherEntity =
        otherMonoEntity != nullptr ? otherMonoEntity->Entity() : engine::Entity();
    // A waiting report of a live ball is a miss still to be counted: whatever enters after it
    // without being a live ball must not hide it.
    if (_entity.Has<OnTriggerEnterEntityEvent>() &&
        IsLiveBall(_entity.Get<OnTriggerEnterEntityEvent>().OtherEntity) &&
        !IsLiveBall(otherEntity)) {
        return;
    }
    WriteEvent(OnTriggerEnterEntityEvent{_entity, otherEntity});
}

}  // namespace game
