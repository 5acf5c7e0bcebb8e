#pragma once
// What systems and screens may ask of the running game. They are given this, not the startup
// that wires them, so nothing below the wiring reaches up to it.

#include "engine/core/lifetime.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

class GameFlow {
public:
    // True builds a new game; false ends the running one.
    virtual void SetIsGameProcessing(bool value) = 0;
    // The world of the menu and the shop, which outlives every game.
    virtual engine::World* ApplicationWorld() const = 0;
    // Null when no game is in progress.
    virtual engine::World* InGameWorld() const = 0;
    // Reads dead once the flow is gone, for handles that may outlive it.
    virtual engine::LifeHandle FlowLife() const = 0;

protected:
    ~GameFlow() = default;
};

}  // namespace game
