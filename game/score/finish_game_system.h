#pragma once
// Ends a game, once: swaps the in-game screen for the right finish panel, records the score
// and the high score, clears the field and reports "level_finish". After a full field the
// saved game goes; after running out of miss throws it is saved for the continue offer. A game
// paused in the same frame has already ended: its finish is dropped.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/links/pools.h"
#include "game/persistence/history_provider.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/between_worlds_transferor.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"
#include "game/records/score_records.h"

namespace game {

class SettingsProvider;

class FinishGameSystem : public engine::System {
public:
    static constexpr float kDropY = -100.0f;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void ProcessFinishGame();
    // What the finished game still had pending must not bring it back or move it on.
    void DropPendingRequests();
    // Returns the final score.
    int SaveScore();
    // The highest number on the field, which holds the highest the game reached: numbers only
    // grow, and a basket goes only by merging into a greater one.
    int HighestBasketNumber();
    void ClearBalls();
    void ClearBaskets();

    engine::World* _world = nullptr;
    engine::Filter<FinishGameRequest>* _finishFilter = nullptr;
    engine::Filter<ScoreComponent>* _scoreFilter = nullptr;
    engine::Filter<BasketTag>* _basketFilter = nullptr;
    engine::Filter<BallTag>* _ballFilter = nullptr;
    engine::Filter<GameFinishedTag>* _finishedFilter = nullptr;
    engine::Filter<GamePausedTag>* _pausedFilter = nullptr;
    engine::Filter<AddScoreRequest>* _addScoreFilter = nullptr;
    engine::Filter<SaveGameRequest>* _saveFilter = nullptr;
    engine::Filter<SpawnBallRequest>* _spawnBallFilter = nullptr;
    BetweenWorldsTransferor* _transferor = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    SaveProvider* _saveProvider = nullptr;
    Pools* _pools = nullptr;
    GameServices* _services = nullptr;
    HistoryProvider* _history = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
