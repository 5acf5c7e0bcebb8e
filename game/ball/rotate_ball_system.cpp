/*
 * Sets the rotation of the ball in hand from the current drag, using the same ThrowModel::Aim as
 * ThrowPlanner, so that a planned drag and a real one point the same way.
 */
#include "game/ball/rotate_ball_system.h"

#include "game/ball/throw_model.h"
#include "game/links/required_part.h"
#include "game/records/link_records.h"

namespace game {

void RotateBallSystem::Inject(const engine::Injector& injector) {
    _ballInHandFilter = &injector.GetFilter<BallInHandTag>();
    _inputDataFilter = &injector.GetFilter<InputDataComponent>();
    _staticData = &injector.Get<StaticDataProvider>();
}

void RotateBallSystem::Run() {
    if (_ballInHandFilter->IsEmpty() || _inputDataFilter->IsEmpty()) {
        return;
    }
    const auto& data = _inputDataFilter->First().Get<InputDataComponent>();
    // The rotation is computed from the whole drag and replaces the old one, so nothing builds up
    // from frame to frame.
    RequiredPart(_ballInHandFilter->First(), &TransformLink::Transform, "TransformLink.Transform")
        .SetRotation(
            ThrowModel::Aim(data.TouchDelta, _staticData->GameStaticData.RotationSensitivity));
}

}  // namespace game
