/*
 * Keeps one child object per preview point and poses the children by index. SetCount has to run
 * first, since it builds the row that the other two methods index. SetPointPosition then places
 * and sizes the dots, and MarkRingCrossing comes last because placing a dot rewrites its scale.
 */
#include "game/ui/dots_trajectory.h"

#include <algorithm>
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
    // DestroyImmediate shrinks ChildCount at once, which is what ends this loop.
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
    if (engine::Transform* point = Point(index)) {
        // Runs from 0 at the first dot to 1 at the last: with 11 dots, index 5 gives 0.5 and a
        // scale of 1 - 0.65 * 0.5 = 0.675. The max keeps a single dot from dividing by zero.
        const float along = static_cast<float>(index) /
                            static_cast<float>(std::max<std::size_t>(_points.size() - 1, 1));
        point->SetPosition(position);
        point->SetLocalScale(engine::Vector3(1.0f - (1.0f - kLastDotScale) * along));
    }
}

void DotsTrajectory::MarkRingCrossing(int index) {
    if (index < 0 || index >= static_cast<int>(_points.size())) {
        return;
    }
    if (engine::Transform* mark = Point(index)) {
        mark->SetLocalScale(RingMarkScale);
    }
    // Hidden by a zero scale and not deactivated, so the next SetPointPosition brings a dot back.
    for (int later = index + 1; later < static_cast<int>(_points.size()); ++later) {
        if (engine::Transform* point = Point(later)) {
            point->SetLocalScale(engine::Vector3(0.0f));
        }
    }
}

engine::Transform* DotsTrajectory::Point(int index) const {
    return _points[static_cast<std::size_t>(index)].Get();
}

}  // namespace game
