#pragma once
// A behaviour that writes records about its scene object onto the entity the object is bound to.

#include "engine/ecs/world.h"
#include "engine/scene/component.h"

namespace game {

class MonoLinkBase : public engine::Component {
public:
    // Called by MonoEntity::Make when the object is bound to entity.
    virtual void Make(engine::Entity entity) = 0;
};

}  // namespace game
