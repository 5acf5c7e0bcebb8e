#pragma once
// Writes OnCollisionExitEvent onto the bound entity when a collision ends on its object.

#include "engine/physics/collision.h"
#include "engine/scene/scene_object.h"
#include "game/links/event_mono_link_base.h"
#include "game/records/link_records.h"

namespace game {

class OnCollisionExitMonoLink : public EventMonoLinkBase {
public:
    void OnCollisionExit(const engine::Collision& collision) override {
        WriteEvent(OnCollisionExitEvent{collision, &Object()});
    }
};

}  // namespace game
