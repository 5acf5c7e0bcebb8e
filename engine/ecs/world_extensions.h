#pragma once
// Shortcuts the systems use to create entities that carry one record and to read optional
// records.

#include "engine/ecs/world.h"

namespace engine {

class WorldExtensions {
public:
    WorldExtensions() = delete;

    // A new entity whose only record is a zero T.
    template <typename T>
    static Entity NewEntityWith(World& world) {
        return NewEntityWith<T>(world, T{});
    }

    template <typename T>
    static Entity NewEntityWith(World& world, const T& component) {
        const Entity entity = world.NewEntity();
        entity.Replace(component);
        return entity;
    }

    // Copies the record into out when present; otherwise out becomes a zero T. Never throws.
    template <typename T>
    static bool TryGet(Entity entity, T& out) {
        if (entity.Has<T>()) {
            out = entity.Get<T>();
            return true;
        }
        out = T{};
        return false;
    }
};

}  // namespace engine
