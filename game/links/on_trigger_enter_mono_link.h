#pragma once
// Writes OnTriggerEnterEvent onto the bound entity when a collider enters its object's trigger.

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/links/event_mono_link_base.h"
#include "game/records/link_records.h"

namespace game {

class OnTriggerEnterMonoLink : public EventMonoLinkBase {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        WriteEvent(OnTriggerEnterEvent{&other, &Object()});
    }
};

}  // namespace game
