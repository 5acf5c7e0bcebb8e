/*
 * Answers each update request by scanning the tagged baskets for the highest number and writing
 * that number and the next one to the in-game screen's bar. Nothing is remembered between
 * requests, so the bar can also go down when the highest basket is gone.
 */
#include "game/screens/update_progress_bar_system.h"

#include <algorithm>
#include <cmath>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "game/links/required_part.h"
#include "game/ui/in_game.h"
#include "game/ui/progress_bar.h"

namespace game {

void UpdateProgressBarSystem::Inject(const engine::Injector& injector) {
    _basketsFilter = &injector.GetFilter<BasketTag>();
    _updateRequest = &injector.GetFilter<UpdateProgressBarRequest>();
    _sceneContext = &injector.Get<GameSceneContext>();
}

void UpdateProgressBarSystem::Run() {
    for (engine::Entity request : *_updateRequest) {
        // Destroyed before the work, so each request is served once and is not met again on the
        // next run.
        request.Destroy();
        const int highest = HighestBasketNumber();
        ProgressBar& progressBar = Required(
            Required(_sceneContext->Canvas.InGame, "InGame").ProgressBar, "InGame.ProgressBar");
        // 1 stands for "no number yet": the bar shows 0 and points at 2.
        progressBar.SetCurrentNumber(highest == 1 ? 0 : highest);
        // One more in the exponent doubles the number: 8 gives log2 3, exponent 4 and next number
        // 16. A highest of 1 gives exponent 1 and next number 2.
        const float exponent = std::log2(static_cast<float>(highest)) + 1.0f;
        progressBar.SetNextNumber(static_cast<int>(std::pow(2.0f, exponent)));
    }
}

// Starting at 1 means that no baskets at all gives 1, which also keeps the logarithm in Run
// defined. Each tagged basket needs a NumberComponent.
int UpdateProgressBarSystem::HighestBasketNumber() {
    int highest = 1;
    for (engine::Entity basket : *_basketsFilter) {
        highest = std::max(
            highest,
            engine::EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(basket).Number);
    }
    return highest;
}

}  // namespace game
