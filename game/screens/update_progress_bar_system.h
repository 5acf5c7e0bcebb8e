#pragma once
// Shows the game's highest basket number and the one after it on the progress bar, recomputed
// from the baskets whenever it is asked to.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "game/records/basket_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/score_records.h"

namespace game {

class UpdateProgressBarSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    int HighestBasketNumber();

    engine::Filter<BasketTag>* _basketsFilter = nullptr;
    engine::Filter<UpdateProgressBarRequest>* _updateRequest = nullptr;
    GameSceneContext* _sceneContext = nullptr;
};

}  // namespace game
