#pragma once
// Keeps the current ball at the throwing spot and the next ball beside it filled, choosing
// their numbers and dressing them with the ball theme and their particle effects.

#include "engine/core/math.h"
#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/links/pools.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/between_worlds_transferor.h"
#include "game/records/game_scene_context.h"
#include "game/records/score_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class MonoEntity;

class SpawnBallSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void SetPreviewBallToGame(int ballNumber);
    void SpawnNextBall(const engine::Vector3& position, int specifiedBallNumber);
    void SetMesh(MonoEntity& monoEntity);
    int GetRandomNumber();
    void SetBallToBasketNets(engine::Entity ballEntity);

    engine::World* _world = nullptr;
    engine::Filter<SpawnBallRequest>* _spawnBallFilter = nullptr;
    engine::Filter<BasketTag>* _basketFilter = nullptr;
    engine::Filter<NextBallTag>* _nextBallFilter = nullptr;
    engine::Filter<NumberComponent, BasketTag>* _numberBasketFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    BetweenWorldsTransferor* _transferor = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    Pools* _pools = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
