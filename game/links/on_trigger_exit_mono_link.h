#pragma once
// Writes OnTriggerExitEvent onto the bound entity when a collider leaves its object's trigger.

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/links/event_mono_link_base.h"
#include "game/records/link_records.h"

namespace game {

class OnTriggerExitMonoLink : public EventMonoLinkBase {
public:
    void OnTriggerExit(engine::Collider& other) override {
        WriteEvent(OnTriggerExitEvent{&other, &Object()});
    }
};

}  // namespace game
