#pragma once
// The aiming preview as a row of small objects, one instance of trajectoryPointPrefab per point,
// shrinking along the flight so that its far end reads as far away; the dot where the flight
// comes down through a ring's height is pressed into a flat disc.

#include <vector>

#include "engine/scene/prefab.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/ui/trajectory_base.h"

namespace game {

class DotsTrajectory : public TrajectoryBase {
public:
    engine::PrefabPtr trajectoryPointPrefab;
    // The local scale that turns a dot into the mark (the ball's width, flat).
    engine::Vector3 RingMarkScale{1.0f};

    // Destroys every child at once, so the new dots are the only children from now on.
    void SetCount(int count) override;
    // Throws std::out_of_range for an index outside the dots made by the last SetCount.
    void SetPointPosition(int index, const engine::Vector3& position) override;
    // Hides the dots after `index`, which lie on top of it.
    void MarkRingCrossing(int index) override;

    // The last dot's size against the first's.
    static constexpr float kLastDotScale = 0.35f;

private:
    engine::Transform* Point(int index) const;

    std::vector<engine::Ref<engine::Transform>> _points;
};

}  // namespace game
