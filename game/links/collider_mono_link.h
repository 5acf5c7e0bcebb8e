#pragma once
// Writes the collider on its own object (null when it has none) as ColliderLink.

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/links/mono_link.h"
#include "game/records/link_records.h"

namespace game {

class ColliderMonoLink : public MonoLink<ColliderLink> {
public:
    void Make(engine::Entity entity) override {
        entity.Replace(ColliderLink{Object().GetComponent<engine::Collider>()});
    }
};

}  // namespace game
