#pragma once
// Moving a basket's ring collider: up out of the way when the basket stops taking balls, back
// to its place when it takes them again. Each move is a sequence of its own.

#include "engine/scene/transform.h"
#include "engine/tween/sequence_handle.h"

namespace game {

class BasketRing {
public:
    BasketRing() = delete;

    static constexpr float kRaisedLocalY = 20.0f;
    static constexpr float kRestingLocalY = 0.0f;

    // A zero duration applies at the next tween update.
    static engine::SequenceHandle Move(engine::Transform& ring, float localY, float seconds);
};

}  // namespace game
