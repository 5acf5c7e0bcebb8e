/*
 * Forwards the preview's points to a LineRenderer and keeps no copy; MarkRingCrossing reads its
 * position back from the line, so it has to follow the SetCount and SetPointPosition calls of the
 * same preview.
 */
#include "game/ui/line_renderer_trajectory.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"

namespace game {

void LineRendererTrajectory::SetCount(int count) {
    Line().SetPositionCount(count);
}

void LineRendererTrajectory::SetPointPosition(int index, const engine::Vector3& position) {
    Line().SetPosition(index, position);
}

void LineRendererTrajectory::MarkRingCrossing(int index) {
    engine::Transform* mark = RingMark.Get();
    if (mark == nullptr) {
        return;
    }
    // An index outside the line, such as -1, hides the mark instead of throwing.
    const bool shown = index >= 0 && index < Line().PositionCount();
    mark->Object().SetActive(shown);
    if (shown) {
        mark->SetPosition(Line().GetPosition(index));
    }
}

engine::LineRenderer& LineRendererTrajectory::Line() const {
    engine::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) {
        throw std::logic_error("LineRendererTrajectory on " + Object().Name() +
                               " has no lineRenderer.");
    }
    return *line;
}

}  // namespace game
