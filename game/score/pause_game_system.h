#pragma once
// Leaves a game for the menu without saving: the ready ball stays for the menu to show, every
// other ball drops, the baskets lift away, and the menu is asked for once. Escape pauses too. A
// game ends once: a pause yields to a finish already asked for, and none follows it.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/links/pools.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/between_worlds_transferor.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"

namespace game {

class PauseGameSystem : public engine::System {
public:
    static constexpr float kBallDropY = -10.0f;
    static constexpr float kBasketLiftY = 20.0f;
    static constexpr float kBasketLiftDelay = 0.03f;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void ClearBalls();
    void ClearBaskets();

    engine::World* _world = nullptr;
    engine::Filter<PauseGameRequest>* _pauseFilter = nullptr;
    engine::Filter<FinishGameRequest>* _finishFilter = nullptr;
    engine::Filter<GamePausedTag>* _pausedFilter = nullptr;
    engine::Filter<BasketTag>* _basketFilter = nullptr;
    engine::Filter<BallTag>* _ballFilter = nullptr;
    engine::Filter<GameFinishedTag>* _finishedFilter = nullptr;
    BetweenWorldsTransferor* _transferor = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    Pools* _pools = nullptr;
};

}  // namespace game
