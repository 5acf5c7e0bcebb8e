/*
 * Compares the number of baskets tagged as closed with the configured number of stacks, and
 * creates one FinishGameRequest for a filled field when it is reached.
 */
#include "game/baskets/check_close_stack_baskets_count_system.h"

#include "engine/ecs/world_extensions.h"
#include "game/records/flow_records.h"

namespace game {

void CheckCloseStackBasketsCountSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _closeStackBasketFilter = &injector.GetFilter<CloseStackBasketTag>();
    _staticData = &injector.Get<StaticDataProvider>();
}

void CheckCloseStackBasketsCountSystem::Run() {
    // With five stacks, four closed baskets return here and the fifth lets the request through.
    if (_finishRequested || static_cast<int>(_closeStackBasketFilter->Count()) <
                                _staticData->GameStaticData.StacksCount) {
        return;
    }
    engine::WorldExtensions::NewEntityWith<FinishGameRequest>(
        *_world, FinishGameRequest{FinishGameVariant::GameFieldFilled});
    _finishRequested = true;
}

}  // namespace game
