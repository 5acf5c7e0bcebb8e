/*
 * Shows points as child objects made from a prefab and moves them by index. SetCount has to come
 * before SetPointPosition, because it fills the list that the indexes refer to.
 */
#include "game/ball/dots_trajectory.h"

#include <stdexcept>
#include <string>

#include "engine/scene/scene.h"

namespace game {

void DotsTrajectory::SetCount(int count) {
    if (trajectoryPointPrefab == nullptr) {
        throw std::logic_error("DotsTrajectory on " + Object().Name() +
                               " has no trajectoryPointPrefab.");
    }
    engine::Scene& scene = GetScene();
    engine::Transform& self = GetTransform();
    // The loop ends only because DestroyImmediate lowers ChildCount at once; a deferred destroy
    // would keep it going.
    while (self.ChildCount() > 0) {
        scene.DestroyImmediate(self.GetChild(self.ChildCount() - 1).Object());
    }
    _points.clear();
    for (int i = 0; i < count; ++i) {
        _points.emplace_back(&scene.Instantiate(*trajectoryPointPrefab, self).GetTransform());
    }
}

void DotsTrajectory::SetPointPosition(int index, const engine::Vector3& position) {
    if (index < 0 || index >= static_cast<int>(_points.size())) {
        throw std::out_of_range("DotsTrajectory.SetPointPosition: no point " +
                                std::to_string(index));
    }
    // A dot may have been destroyed since SetCount, and its point is then skipped.
    if (engine::Transform* point = _points[static_cast<std::size_t>(index)].Get()) {
        point->SetPosition(position);
    }
}

}  // namespace game
