#pragma once
// Lets the ball in hand go when the finger lifts: its body turns dynamic and gets the impulse
// of the drag along its forward axis, and the next ball is asked for.

#include <cstddef>
#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"

#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"
#include "game/records/static_data_provider.h"

namespace game {

class SoundEffects;

class Vibrator;

class ThrowBallSystem : public engine::System {
public:
    static constexpr float kTorque = -30.0f;
    // The nets' pair of sphere colliders that follows the ball in flight.
    static constexpr std::size_t kFlightNetPair = 1;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    // Nets that have a pair for it push against the thrown ball, so they visibly catch it.
    void SetBallToBasketNets(engine::Entity ball);

    engine::World* _world = nullptr;
    engine::Filter<TouchUpEvent>* _touchUpFilter = nullptr;
    engine::Filter<BallInHandTag>* _ballInHandFilter = nullptr;
    engine::Filter<InputDataComponent>* _inputDataFilter = nullptr;
    engine::Filter<BasketTag>* _basketFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    GameServices* _services = nullptr;
    Vibrator* _vibrator = nullptr;
    SoundEffects* _sounds = nullptr;
};

}  // namespace game
