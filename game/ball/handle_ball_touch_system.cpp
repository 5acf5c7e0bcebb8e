/*
 * Turns pointer events into a drag and a request to throw. A press tags the ready ball as in hand
 * and stores the starting point, movement writes the drag into the single InputDataComponent, and
 * a release creates a TouchUpEvent. The tag on the ball is the state that joins these steps:
 * without it, movement and release do nothing. Init creates the input entity that the handlers
 * fetch unchecked, so it must run before Run.
 */
#include "game/ball/handle_ball_touch_system.h"

#include <glm/geometric.hpp>

#include <cstddef>
#include <vector>

#include "engine/ecs/world_extensions.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/camera_tweens.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "game/ball/throw_model.h"
#include "game/links/required_part.h"
#include "game/records/link_records.h"
#include "game/ui/in_game.h"
#include "game/ui/tutorial_finger.h"

namespace game {

namespace {

void TweenFieldOfView(const engine::Scene& scene, float degrees) {
    // A scene without a main camera just goes without the zoom.
    if (engine::Camera* camera = engine::Camera::Main(scene)) {
        engine::CameraTweens::FieldOfView(*camera, degrees,
                                          HandleBallTouchSystem::kFieldOfViewSeconds);
    }
}

}  // namespace

void HandleBallTouchSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _ballInHandFilter = &injector.GetFilter<BallInHandTag>();
    _readyForThrowingBallFilter = &injector.GetFilter<ReadyForThrowingBallTag>();
    _inputDataFilter = &injector.GetFilter<InputDataComponent>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _staticData = &injector.Get<StaticDataProvider>();
}

void HandleBallTouchSystem::Init() {
    engine::WorldExtensions::NewEntityWith<InputDataComponent>(*_world);
}

void HandleBallTouchSystem::Run() {
    const engine::Input* input = _sceneContext->GetScene().GetService<engine::Input>();
    if (input == nullptr) {
        return;
    }
    // A ball let go this frame keeps its tag until it is thrown later in this run: a press
    // after the release picks up nothing and moves nothing.
    bool letGo = false;
    // The press of this frame still goes on: held in the frame it went down, it measures the
    // drag up to where it lifts.
    bool pressedThisFrame = false;
    const std::vector<engine::PointerEvent>& events = input->PointerEvents();
    for (std::size_t index = 0; index < events.size(); ++index) {
        const engine::PointerEvent& event = events[index];
        if (event.Edge == engine::PointerEdge::Press) {
            // A press over the user interface leaves the flag false, so its release in the same
            // frame measures no drag.
            pressedThisFrame = !letGo && !input->IsPressOverUi(index);
            if (pressedThisFrame) {
                HandleStartTouch(DragPoint(event.Position));
            }
            continue;
        }
        // Press and release in one frame leave no held frame in which to measure, so the drag is
        // taken here, before the throw is asked for. A release of an older press keeps the drag
        // from the last frame it was held.
        if (pressedThisFrame) {
            HandleDoTouch(DragPoint(event.Position));
        }
        pressedThisFrame = false;
        letGo = HandleEndTouch() || letGo;
    }
    // Runs after the events, so a press of this frame has already set the point the drag is
    // measured from.
    if (input->GetPointerHeld() && !letGo) {
        HandleDoTouch(DragPoint(engine::Vector2(input->PointerPosition())));
    }
}

void HandleBallTouchSystem::HandleStartTouch(const engine::Vector3& pointer) {
    InGame& inGame = Required(_sceneContext->Canvas.InGame, "CanvasContext.InGame");
    Required(inGame.TutorialFinger, "InGame.TutorialFinger").Hide();
    _inputDataFilter->First().Get<InputDataComponent>().TouchDelta = engine::Vector3(0.0f);
    // Despite its name this keeps the point of the press for the whole drag; it is not updated as
    // the pointer moves.
    _previousMousePosition = pointer;
    // With no ball ready, nothing is tagged and later movement is ignored. A ball that becomes
    // ready while the finger is down needs a new press.
    if (_readyForThrowingBallFilter->IsEmpty()) {
        return;
    }
    const engine::Entity ball = _readyForThrowingBallFilter->First();
    ball.Replace(BallInHandTag{});
    SettleAtThrowingSpot(ball);
    TweenFieldOfView(_sceneContext->GetScene(), kAimingFieldOfView);
}

void HandleBallTouchSystem::HandleDoTouch(const engine::Vector3& pointer) {
    if (_ballInHandFilter->IsEmpty()) {
        return;
    }
    auto& data = _inputDataFilter->First().Get<InputDataComponent>();
    // Points from the pointer back to the press, so the throw goes against the pull: a press at
    // (100, 300) dragged to (100, 200) gives (0, 100).
    data.TouchDelta = _previousMousePosition - pointer;
    // The length equals that of TouchDelta, which lets ThrowPlanner work out the same speed from a
    // drag alone.
    data.TouchToBallMagnitude =
        ThrowModel::Magnitude(glm::length(pointer - _previousMousePosition));
}

bool HandleBallTouchSystem::HandleEndTouch() {
    if (_ballInHandFilter->IsEmpty()) {
        return false;
    }
    // The ball keeps its BallInHandTag here; only the event is created, and the throw itself
    // happens elsewhere.
    engine::WorldExtensions::NewEntityWith<TouchUpEvent>(*_world);
    TweenFieldOfView(_sceneContext->GetScene(), kRestingFieldOfView);
    return true;
}

void HandleBallTouchSystem::SettleAtThrowingSpot(engine::Entity ball) const {
    engine::Transform& transform =
        RequiredPart(ball, &TransformLink::Transform, "TransformLink.Transform");
    // Running tweens go first; one left alive would write its own position, turn or size over the
    // values set below.
    engine::TransformTweens::KillHierarchy(transform);
    transform.SetPosition(_staticData->GameStaticData.DefaultBallSpawnPosition);
    transform.SetRotation(engine::IdentityRotation());
    transform.SetLocalScale(engine::Vector3(1.0f));
}

engine::Vector3 HandleBallTouchSystem::DragPoint(engine::Vector2 pixels) const {
    const engine::Canvas& canvas = Required(_sceneContext->Canvas.Canvas, "CanvasContext.Canvas");
    // Both ends of a drag must pass through this conversion, or their difference would mix pixels
    // with drag units.
    return ThrowModel::DragPoint(engine::Vector3(pixels, 0.0f), canvas.Scale());
}

}  // namespace game
