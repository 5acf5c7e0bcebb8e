#include "game/links/on_trigger_enter_entity_mono_link.h"

#include "engine/scene/scene_object.h"
#include "game/frame/flow_records.h"
#include "game/links/mono_entity.h"

namespace game {

void OnTriggerEnterEntityMonoLink::OnTriggerEnter(engine::Collider& other) {
    const MonoEntity* otherMonoEntity = other.Object().GetComponent<MonoEntity>();
    const engine::Entity otherEntity =
        otherMonoEntity != nullptr ? otherMonoEntity->Entity() : engine::Entity();
    WriteEvent(OnTriggerEnterEntityEvent{_entity, otherEntity});
}

}  // namespace game
