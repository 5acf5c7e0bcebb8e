#pragma once
// An ordered group of systems over one world: Init injects and then runs every init step,
// Run and Destroy run their steps, always in registration order.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/ecs/injector.h"
#include "engine/ecs/system.h"
#include "engine/ecs/type_name.h"
#include "engine/ecs/world.h"

namespace engine {

class Systems {
public:
    // The group only refers to the world; whoever made both keeps the world alive longer.
    explicit Systems(World& world) : _world(world) {}
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    World& GetWorld() const { return _world; }

    // Registration is closed once Init has run (std::logic_error).
    template <typename S, typename... Args>
    S& Add(Args&&... args) {
        static_assert(std::is_base_of_v<System, S>, "systems derive from System");
        CheckOpen();
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& added = *system;
        _systems.push_back(std::move(system));
        return added;
    }

    // At this point of every run, every record of type T is removed from every entity.
    template <typename T>
    Systems& OneFrame() {
        Add<OneFrameSystem<T>>(_world);
        return *this;
    }

    // Registers an object the systems can Get by its type T; the group does not own it.
    // A second object of the same type is a wiring fault (std::logic_error).
    template <typename T>
    Systems& Inject(T& object) {
        CheckOpen();
        if (!_objects.emplace(std::type_index(typeid(T)), &object).second) {
            throw std::logic_error("an object of type " + std::string(TypeName<T>()) +
                                   " is already registered for injection");
        }
        return *this;
    }

    // Throws std::logic_error when called twice.
    void Init();
    // Throws std::logic_error before Init or after Destroy. A step that throws ends the run.
    void Run();
    // Runs once, and only after Init; later calls do nothing.
    void Destroy();

private:
    enum class Stage { Open, Initialised, Destroyed };

    template <typename T>
    class OneFrameSystem final : public System {
    public:
        explicit OneFrameSystem(World& world) : _world(world) {}
        void Run() override { _world.DelAll<T>(); }

    private:
        World& _world;
    };

    void CheckOpen() const;

    World& _world;
    std::vector<std::unique_ptr<System>> _systems;
    Injector::Registry _objects;
    Stage _stage = Stage::Open;
};

}  // namespace engine
