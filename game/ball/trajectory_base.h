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
};

}  // namespace game
