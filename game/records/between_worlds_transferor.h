#pragma once
// The one shared record through which a system of one world reaches the other, and through
// which the ball scene object passes from the menu into a game and back.

#include "engine/ecs/world.h"
#include "engine/scene/ref.h"

namespace game {

class MonoEntity;

struct BetweenWorldsTransferor {
    engine::World* ApplicationWorld = nullptr;
    // Keeps the last, destroyed world between games: nothing may create entities through it then.
    engine::World* InGameWorld = nullptr;
    engine::Ref<MonoEntity> Ball;
};

}  // namespace game
