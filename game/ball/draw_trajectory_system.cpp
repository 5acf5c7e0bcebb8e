/*
 * Recomputes the whole preview on each run while a ball is in hand, and hides the trajectory
 * object otherwise. Position and direction come from the ball's transform, speed from the stored
 * drag magnitude. Each point goes both into a local buffer and to the trajectory drawer. Init
 * sizes that buffer and must run first; the drawer's own SetCount is not called here, so it needs
 * its points beforehand.
 */
#include "game/ball/draw_trajectory_system.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/ball/throw_model.h"
#include "game/frame/required_part.h"
#include "game/links/link_records.h"

namespace game {

void DrawTrajectorySystem::Inject(const engine::Injector& injector) {
    _ballInHandFilter = &injector.GetFilter<BallInHandTag>();
    _inputDataFilter = &injector.GetFilter<InputDataComponent>();
    _staticData = &injector.Get<StaticDataProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
}

void DrawTrajectorySystem::Init() {
    // Sized once, so a TrajectoryLength that grows later makes the checked access in the loop
    // throw.
    _points.resize(static_cast<std::size_t>(_staticData->GameStaticData.TrajectoryLength));
}

void DrawTrajectorySystem::Run() {
    if (_ballInHandFilter->IsEmpty()) {
        if (TrajectoryBase* trajectory = _sceneContext->trajectory.Get()) {
            trajectory->Object().SetActive(false);
        }
        return;
    }
    RunWhenBallInHandIsNotEmpty();
}

void DrawTrajectorySystem::RunWhenBallInHandIsNotEmpty() {
    const GameStaticData& data = _staticData->GameStaticData;
    // RotateBallSystem writes this transform's rotation, so the preview matches the current drag
    // only if that system has already run in the frame.
    const engine::Transform& ball = RequiredPart(
        _ballInHandFilter->First(), &TransformLink::Transform, "TransformLink.Transform");
    const engine::Vector3 position = ball.Position();
    const float speed = ThrowModel::LaunchSpeed(
        data.ThrowForceMultiplier,
        _inputDataFilter->First().Get<InputDataComponent>().TouchToBallMagnitude);

    engine::LineRenderer& bounds =
        Required(_sceneContext->TrajectoryLineRenderer, "GameSceneContext.TrajectoryLineRenderer");
    bounds.SetPositionCount(data.TrajectoryLength);
    TrajectoryBase& trajectory = Required(_sceneContext->trajectory, "GameSceneContext.trajectory");
    trajectory.Object().SetActive(true);
    const engine::PhysicsWorld* physics =
        _sceneContext->GetScene().GetService<engine::PhysicsWorld>();
    for (int i = 0; i < bounds.PositionCount(); ++i) {
        // Without a physics world the flight is previewed with zero gravity.
        const engine::Vector3 gravity =
            physics != nullptr ? physics->Gravity() : engine::Vector3(0.0f);
        // Point 0 is the curve at time zero, and point i lies i spacings later.
        const engine::Vector3 point =
            ThrowModel::PreviewPoint(position, ball.Forward(), speed, gravity,
                                     ThrowModel::kPreviewPointSpacing * static_cast<float>(i));
        _points.at(static_cast<std::size_t>(i)) = point;
        trajectory.SetPointPosition(i, point);
    }
}

}  // namespace game
