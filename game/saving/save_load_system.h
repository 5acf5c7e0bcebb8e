#pragma once
// Writes the game in progress to the saved-game file when asked (after goals, merges and a
// finish by misses) and rebuilds a game from it when a new in-game world finds one.

#include <utility>

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/basket_field.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"
#include "game/records/save_data.h"
#include "game/records/score_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class SaveLoadSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void Save();
    void Load();
    // The stacks as the field holds them, with the basket of a merge in flight back on top:
    // the pair merges again once the game is loaded.
    std::vector<std::vector<int>> BasketsInStacks() const;
    std::pair<int, int> GetBallsNumbers();
    void RequestBaskets(const std::vector<std::vector<int>>& stacks);
    void RestoreProgress(int progress);
    // Kept on the entity of the game's highest number.
    ProgressComponent& ProgressRecord();
    void RestoreScore(int score);

    engine::World* _world = nullptr;
    engine::Filter<SaveGameRequest>* _saveFilter = nullptr;
    engine::Filter<LoadGameRequest>* _loadFilter = nullptr;
    engine::Filter<ScoreComponent>* _scoreFilter = nullptr;
    engine::Filter<BasketTag>* _basketFilter = nullptr;
    engine::Filter<BallTag>* _ballFilter = nullptr;
    engine::Filter<NextBallTag>* _nextBallFilter = nullptr;
    engine::Filter<ReadyForThrowingBallTag>* _readyBallFilter = nullptr;
    engine::Filter<GameFinishedTag>* _finishedFilter = nullptr;
    engine::Filter<HighNumberInGameComponent>* _highNumberFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    SaveProvider* _saveProvider = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    BasketField* _basketField = nullptr;
    GameServices* _services = nullptr;
};

}  // namespace game
