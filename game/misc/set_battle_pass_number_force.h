#pragma once
// Sets the reward-track position by hand: Set() stores Number as the highest reward step
// reached (-1 for none). Bound to a debug control; the game itself never calls it.

#include "engine/scene/component.h"

namespace game {

class SetBattlePassNumberForce : public engine::Component {
public:
    int Number = 0;

    void Set() const;
};

}  // namespace game
