#pragma once
// What a systems group hands its systems before the first init step: its world, filters over
// that world, and the objects registered with the group, each looked up by its type.

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/ecs/type_name.h"
#include "engine/ecs/world.h"

namespace engine {

class Injector {
public:
    using Registry = std::unordered_map<std::type_index, void*>;

    Injector(World& world, const Registry& objects) : _world(world), _objects(objects) {}

    World& GetWorld() const { return _world; }

    template <typename... Ts>
    Filter<Ts...>& GetFilter() const {
        return _world.GetFilter<Ts...>();
    }

    // Throws std::logic_error naming T when no object of that type was registered.
    template <typename T>
    T& Get() const {
        const auto found = _objects.find(std::type_index(typeid(T)));
        if (found == _objects.end()) {
            throw std::logic_error("nothing of type " + std::string(TypeName<T>()) +
                                   " was registered for injection");
        }
        return *static_cast<T*>(found->second);
    }

private:
    World& _world;
    const Registry& _objects;
};

}  // namespace engine
