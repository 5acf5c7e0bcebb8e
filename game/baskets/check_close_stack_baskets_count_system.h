#pragma once
// Asks for the end of the game once every stack of the field is closed.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/records/basket_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class CheckCloseStackBasketsCountSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    engine::World* _world = nullptr;
    engine::Filter<CloseStackBasketTag>* _closeStackBasketFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    // The closed baskets stay tagged while the finish clears them, so the field keeps reading
    // as full; a second finish would report it again and release the baskets twice. The system
    // is made anew with every in-game world, so this holds the request to one per game.
    bool _finishRequested = false;
};

}  // namespace game
