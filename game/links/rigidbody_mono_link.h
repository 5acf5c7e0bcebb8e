#pragma once
// Writes the rigid body on its own object (null when it has none) as RigidbodyLink.

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/links/mono_link.h"
#include "game/records/link_records.h"

namespace game {

class RigidbodyMonoLink : public MonoLink<RigidbodyLink> {
public:
    void Make(engine::Entity entity) override {
        entity.Replace(RigidbodyLink{Object().GetComponent<engine::Rigidbody>()});
    }
};

}  // namespace game
