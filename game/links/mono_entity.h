#pragma once
// Binds its scene object to an entity: holds the entity and has every link on the same object
// write its records onto it.

#include <vector>

#include "engine/ecs/world.h"
#include "engine/scene/ref.h"
#include "game/links/mono_link_base.h"

namespace game {

class MonoEntity : public MonoLinkBase {
public:
    void Make(engine::Entity entity) override;

    // Stale or null when never bound or when the entity was destroyed.
    engine::Entity Entity() const { return _entity; }

private:
    engine::Entity _entity;
    std::vector<engine::Ref<MonoLinkBase>> _monoLinks;
};

}  // namespace game
