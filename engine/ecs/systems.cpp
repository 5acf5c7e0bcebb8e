/*
 * Takes a group of systems through its stages from Open to Destroyed, with the stage deciding
 * which calls are accepted.
 */
#include "engine/ecs/systems.h"

namespace engine {

void Systems::CheckOpen() const {
    if (_stage != Stage::Open) {
        throw std::logic_error("the systems group is already initialised");
    }
}

void Systems::Init() {
    CheckOpen();
    // Lives for this call alone, so a system must keep what it pulls from the injector, not the
    // injector itself.
    const Injector injector(_world, _objects);
    for (const auto& system : _systems) {
        system->Inject(injector);
    }
    // A failed injection leaves the group open, so nothing half-wired ever runs.
    _stage = Stage::Initialised;
    // If an init step throws, the stage is already Initialised, so Destroy will still run the
    // destroy steps, even of systems whose Init was not reached.
    for (const auto& system : _systems) {
        system->Init();
    }
}

void Systems::Run() {
    if (_stage != Stage::Initialised) {
        throw std::logic_error("the systems group runs only between Init and Destroy");
    }
    for (const auto& system : _systems) {
        system->Run();
    }
}

void Systems::Destroy() {
    if (_stage != Stage::Initialised) {
        return;
    }
    // Set before the steps, so a call made from within one, or after one threw, does nothing.
    _stage = Stage::Destroyed;
    for (const auto& system : _systems) {
        system->Destroy();
    }
}

}  // namespace engine
