#pragma once
// Reads the pointer: a touch outside the user interface picks up the ready ball, holding it
// measures the drag, and lifting the finger asks for the throw. The frame's presses and
// releases are taken in order, each where it happened, so a press and a move in one frame
// drag from the press, and a tap within one frame throws once.

#include "engine/core/math.h"
#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/records/ball_records.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

class HandleBallTouchSystem : public engine::System {
public:
    static constexpr float kAimingFieldOfView = 72.0f;
    static constexpr float kRestingFieldOfView = 70.0f;
    static constexpr float kFieldOfViewSeconds = 1.0f;

    void Inject(const engine::Injector& injector) override;
    void Init() override;
    void Run() override;

private:
    // A press outside the user interface: the drag starts here, with the ready ball if any.
    void HandleStartTouch(const engine::Vector3& pointer);
    void HandleDoTouch(const engine::Vector3& pointer);
    // Asks for the throw of the ball in hand; false when none is held.
    bool HandleEndTouch();
    // The first ball of a game can be picked up while it still flies to its spot; it lands
    // there at once, so that its flight neither turns the aim nor carries the thrown ball on.
    void SettleAtThrowingSpot(engine::Entity ball) const;
    // A position in pixels in drag units.
    engine::Vector3 DragPoint(engine::Vector2 pixels) const;

    engine::World* _world = nullptr;
    engine::Filter<BallInHandTag>* _ballInHandFilter = nullptr;
    engine::Filter<ReadyForThrowingBallTag>* _readyForThrowingBallFilter = nullptr;
    engine::Filter<InputDataComponent>* _inputDataFilter = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    StaticDataProvider* _staticData = nullptr;
    engine::Vector3 _previousMousePosition{0.0f};
};

}  // namespace game
