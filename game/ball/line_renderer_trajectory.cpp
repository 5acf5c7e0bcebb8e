/*
 * Forwards the count and the positions to a line renderer and stores no points itself, so SetCount
 * must make room before SetPointPosition is called.
 */
#include "game/ball/line_renderer_trajectory.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"

namespace game {

void LineRendererTrajectory::SetCount(int count) {
    Line().SetPositionCount(count);
}

void LineRendererTrajectory::SetPointPosition(int index, const engine::Vector3& position) {
    Line().SetPosition(index, position);
}

engine::LineRenderer& LineRendererTrajectory::Line() const {
    // Resolved on each call, so assigning another lineRenderer takes effect at once.
    engine::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) {
        throw std::logic_error("LineRendererTrajectory on " + Object().Name() +
                               " has no lineRenderer.");
    }
    return *line;
}

}  // namespace game
