#include "game/misc/preview_trajectory.h"

#include "engine/scene/scene.h"
#include "game/links/required_part.h"
#include "game/ui/trajectory_base.h"

namespace game {

void PreviewTrajectory::Awake() {
    auto* drawer = Object().GetComponentInChildren<TrajectoryBase>(true);
    if (drawer == nullptr) {
        throw MissingPartError("The object '" + Object().Name() + "' has no TrajectoryBase");
    }
    engine::Transform& points = Required(trajectoryPoints, "PreviewTrajectory.trajectoryPoints");
    const int count = points.ChildCount();
    drawer->SetCount(count);
    // Destruction waits for the end of the frame, so the indices hold through the loop.
    for (int i = 0; i < count; ++i) {
        engine::Transform& point = points.GetChild(i);
        drawer->SetPointPosition(i, point.Position());
        GetScene().Destroy(point.Object());
    }
}

}  // namespace game
