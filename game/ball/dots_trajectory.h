#pragma once
// The aiming preview as a row of small objects, one instance of trajectoryPointPrefab per point.

#include <vector>

#include "engine/scene/prefab.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/ball/trajectory_base.h"

namespace game {

class DotsTrajectory : public TrajectoryBase {
public:
    engine::PrefabPtr trajectoryPointPrefab;

    // Destroys every child at once, so the new dots are the only children from now on.
    void SetCount(int count) override;
    // Throws std::out_of_range for an index outside the dots made by the last SetCount.
    void SetPointPosition(int index, const engine::Vector3& position) override;

private:
    std::vector<engine::Ref<engine::Transform>> _points;
};

}  // namespace game
