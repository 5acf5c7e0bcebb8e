#pragma once
// What a ball that dropped into a basket does: it fills an empty basket, doubles an equal
// one or gets a new basket stacked on a different one; the shot's bonus (game/score) is played
// and asked for, the effects play and the follow-up requests go out.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/links/pools.h"
#include "game/persistence/history_provider.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"
#include "game/records/score_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class SoundEffects;

class Vibrator;

class ProcessGoalSystem : public engine::System {
public:
    static constexpr float kBallReleaseSeconds = 5.0f;
    static constexpr float kStackedRingSeconds = 1.0f;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void StackNewBasket(engine::Entity basketEntity, int ballNumber);
    void IncreaseBasketNumber(engine::Entity entity);
    void SetBasketNumber(engine::Entity entity, int newNumber);
    void DestroyBallAndSpawnNew(engine::Entity ballEntity);
    void DoGoalVisualEffect(engine::Entity basketEntity);
    void ShowPlusNumber(engine::Entity basketEntity, int number);
    void IncreaseProgressNumber(int number);

    engine::World* _world = nullptr;
    engine::Filter<GoalComponent, BallTag>* _goalFilter = nullptr;
    engine::Filter<HighNumberInGameComponent>* _highNumberFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    Pools* _pools = nullptr;
    GameServices* _services = nullptr;
    HistoryProvider* _history = nullptr;
    Vibrator* _vibrator = nullptr;
    SoundEffects* _sounds = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
