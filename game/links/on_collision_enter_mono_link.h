#pragma once
// Writes OnCollisionEnterEvent onto the bound entity when a collision begins on its object.

#include "engine/physics/collision.h"
#include "engine/scene/scene_object.h"
#include "game/links/event_mono_link_base.h"
#include "game/records/link_records.h"

namespace game {

class OnCollisionEnterMonoLink : public EventMonoLinkBase {
public:
    void OnCollisionEnter(const engine::Collision& collision) override {
        WriteEvent(OnCollisionEnterEvent{collision.OtherCollider, collision.Impulse, &Object()});
    }
};

}  // namespace game
