#pragma once
// A system of a systems group; it overrides the steps it has. Inject runs before any init
// step and is where a system pulls its world, filters and shared objects from the injector.

#include "engine/ecs/injector.h"

namespace engine {

// Wiring, for a system that needs the world, a filter and a shared object:
//
//     void Inject(const Injector& injector) override {
//         _world = &injector.GetWorld();
//         _spawnBallFilter = &injector.GetFilter<SpawnBallRequest>();
//         _sceneContext = &injector.Get<GameSceneContext>();
//     }
class System {
public:
    virtual ~System() = default;

    virtual void Inject(const Injector&) {}
    virtual void Init() {}
    virtual void Run() {}
    virtual void Destroy() {}
};

}  // namespace engine
