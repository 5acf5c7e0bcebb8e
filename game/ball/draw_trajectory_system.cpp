/*
 * Draws the flight of the ball in hand on every run, and hides the drawing when no ball is held.
 * Speed comes from the drag magnitude in InputDataComponent and direction from the ball's own
 * forward axis, so the ball must already be turned to the drag for the preview to match it.
 * RingCrossingSeconds picks where the flight should stop, and the points from there on are
 * gathered at that one spot. Init must run before Run, since it sizes the point buffer.
 */
#include "game/ball/draw_trajectory_system.h"

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/ball/throw_model.h"
#include "game/links/required_part.h"
#include "game/records/basket_records.h"
#include "game/records/link_records.h"
#include "game/ui/trajectory_base.h"

namespace game {

void DrawTrajectorySystem::Inject(const engine::Injector& injector) {
    _ballInHandFilter = &injector.GetFilter<BallInHandTag>();
    _inputDataFilter = &injector.GetFilter<InputDataComponent>();
    _staticData = &injector.Get<StaticDataProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _basketField = &injector.Get<BasketField>();
}

void DrawTrajectorySystem::Init() {
    // Sized once from TrajectoryLength. The at() in the drawing loop throws if that length is
    // larger by then, so it must not grow after Init.
    _points.resize(static_cast<std::size_t>(_staticData->GameStaticData.TrajectoryLength));
}

void DrawTrajectorySystem::Run() {
    if (_ballInHandFilter->IsEmpty()) {
        // A scene without a trajectory drawer is accepted here, while no ball is held.
        if (TrajectoryBase* trajectory = _sceneContext->trajectory.Get()) {
            trajectory->Object().SetActive(false);
        }
        return;
    }
    RunWhenBallInHandIsNotEmpty();
}

void DrawTrajectorySystem::RunWhenBallInHandIsNotEmpty() {
    const GameStaticData& data = _staticData->GameStaticData;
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
    // Without a physics world gravity is zero and the preview is a straight line.
    const engine::Vector3 gravity = physics != nullptr ? physics->Gravity() : engine::Vector3(0.0f);
    const engine::Vector3 forward = ball.Forward();
    const std::optional<float> crossing = RingCrossingSeconds(position, forward, speed, gravity);
    int mark = -1;
    for (int i = 0; i < bounds.PositionCount(); ++i) {
        float seconds = ThrowModel::kPreviewPointSpacing * static_cast<float>(i);
        // The count of points never shrinks; the surplus ones pile up on the crossing. If points
        // were 0.1 seconds apart and the crossing came at 0.35, points 0 to 3 would keep their
        // times, points 4 and up would all sit at 0.35, and mark would be 4.
        if (crossing && seconds >= *crossing) {
            mark = mark < 0 ? i : mark;
            seconds = *crossing;
        }
        const engine::Vector3 point =
            ThrowModel::PreviewPoint(position, forward, speed, gravity, seconds);
        _points.at(static_cast<std::size_t>(i)) = point;
        trajectory.SetPointPosition(i, point);
    }
    // Mark is still -1 when there is no crossing, or when it comes later than the last point.
    trajectory.MarkRingCrossing(mark);
}

std::optional<float> DrawTrajectorySystem::RingCrossingSeconds(
    const engine::Vector3& ball, const engine::Vector3& forward, float speed,
    const engine::Vector3& gravity) const {
    std::optional<float> nearest;
    float nearestMiss = 0.0f;
    for (int stack = 0; stack < _staticData->GameStaticData.StacksCount; ++stack) {
        // A negative index means the stack has no basket, and asking for its latest one would make
        // no sense.
        if (_basketField->GetLatestIndexInStack(stack) < 0) {
            continue;
        }
        const auto& top =
            engine::EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(
                _basketField->GetLatestBasket(stack));
        const engine::Collider* zone = top.GoalZone.Get();
        const engine::Transform* ring = top.Ring.Get();
        // A top whose goal zone is absent or switched off is not open, so it must not cut the
        // preview short.
        if (zone == nullptr || ring == nullptr || !zone->IsEnabled()) {
            continue;
        }
        const engine::Vector3 centre = ring->Position();
        const std::optional<float> seconds =
            ThrowModel::PreviewDescentSeconds(ball, forward, speed, gravity, centre.y);
        if (!seconds) {
            continue;
        }
        const engine::Vector3 point =
            ThrowModel::PreviewPoint(ball, forward, speed, gravity, *seconds);
        // Measured on the ground plane only, since each candidate point is taken at its own ring's
        // height.
        const float miss = glm::length(engine::Vector2(point.x - centre.x, point.z - centre.z));
        // The nearest ring wins, not the earliest crossing: misses of 0.8 at 0.4 seconds and 0.3
        // at 0.9 seconds give 0.9. Equal misses keep the lower stack.
        if (!nearest || miss < nearestMiss) {
            nearest = seconds;
            nearestMiss = miss;
        }
    }
    return nearest;
}

}  // namespace game
