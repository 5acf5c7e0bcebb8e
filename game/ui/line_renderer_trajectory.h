#pragma once
// The aiming preview as a polyline: one position of lineRenderer per point, and RingMark, a flat
// ring of the ball's width, where the flight comes down through a ring's height.

#include "engine/render/line_renderer.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/ui/trajectory_base.h"

namespace game {

class LineRendererTrajectory : public TrajectoryBase {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    // May be empty: then nothing is marked.
    engine::Ref<engine::Transform> RingMark;

    // Both throw std::logic_error without a lineRenderer; SetPointPosition throws
    // std::out_of_range for an index outside the count.
    void SetCount(int count) override;
    void SetPointPosition(int index, const engine::Vector3& position) override;
    void MarkRingCrossing(int index) override;

private:
    engine::LineRenderer& Line() const;
};

}  // namespace game
