#pragma once
// The replaceable look of the aiming preview: it is told how many points to show and where
// each one lies; dots and polylines are its two kinds.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

class TrajectoryBase : public engine::Component {
public:
    virtual void SetCount(int count) = 0;
    virtual void SetPointPosition(int index, const engine::Vector3& position) = 0;
    // Point `index` lies where the flight comes down through the height of the ring it is
    // nearest to, and every later point lies there too: the look marks that spot, so that an
    // arc that drops into a ring reads apart from one that passes over it or falls short.
    // Negative: no such spot. Called after the points of a frame are placed; a look without a
    // mark ignores it.
    virtual void MarkRingCrossing([[maybe_unused]] int index) {}
};

}  // namespace game
