#pragma once
// The game's checks on entities: reading a record that must be there, and telling whether a
// stored entity reference still points at a live entity.

#include "engine/ecs/filter.h"
#include "engine/ecs/type_name.h"
#include "engine/ecs/world.h"

namespace engine {

class EcsExtensionsUtilities {
public:
    EcsExtensionsUtilities() = delete;

    // Throws std::out_of_range "An entity has no {T} component." when the record is missing,
    // including when the entity is dead.
    template <typename T>
    static T& GetOrThrowException(Entity entity) {
        if (!entity.Has<T>()) {
            ThrowMissingRecord(TypeName<T>());
        }
        return entity.Get<T>();
    }

    // The name the game's systems know; the null entity is never alive.
    static bool NotNullAndAlive(Entity entity) { return entity.IsAlive(); }
};

}  // namespace engine
