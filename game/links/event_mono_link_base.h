#pragma once
// Base of the links that turn physics reports on their object into event records on the bound
// entity.

#include "engine/ecs/ecs_extensions_utilities.h"
#include "game/links/mono_link_base.h"

namespace game {

class EventMonoLinkBase : public MonoLinkBase {
public:
    void Make(engine::Entity entity) override { _entity = entity; }

protected:
    // Reports that arrive while no live entity is bound are dropped.
    template <typename T>
    void WriteEvent(const T& record) const {
        if (engine::EcsExtensionsUtilities::NotNullAndAlive(_entity)) {
            _entity.Replace(record);
        }
    }

    engine::Entity _entity;
};

}  // namespace game
