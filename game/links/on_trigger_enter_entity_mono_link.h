#pragma once
// Replaces OnTriggerEnterEntityEvent on the bound entity whenever a collider enters its object's
// trigger, naming the entity of the entering object (or the null entity); a waiting report of a
// live ball is only ever replaced by another live ball's.

#include "engine/physics/collider.h"
#include "game/links/event_mono_link_base.h"

namespace game {

class OnTriggerEnterEntityMonoLink : public EventMonoLinkBase {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
