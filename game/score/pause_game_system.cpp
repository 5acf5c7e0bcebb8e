#include "game/score/pause_game_system.h"

#include "engine/ecs/world_extensions.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/links/required_part.h"
#include "game/score/field_clearing.h"

namespace game {

void PauseGameSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _pauseFilter = &injector.GetFilter<PauseGameRequest>();
    _finishFilter = &injector.GetFilter<FinishGameRequest>();
    _pausedFilter = &injector.GetFilter<GamePausedTag>();
    _basketFilter = &injector.GetFilter<BasketTag>();
    _ballFilter = &injector.GetFilter<BallTag>();
    _finishedFilter = &injector.GetFilter<GameFinishedTag>();
    _transferor = &injector.Get<BetweenWorldsTransferor>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _pools = &injector.Get<Pools>();
}

void PauseGameSystem::Run() {
    // Escape is the desktop's back button: it pauses as the pause button does.
    const auto* input = _sceneContext->GetScene().GetService<engine::Input>();
    if (input != nullptr && input->GetKeyDown(engine::Key::Escape)) {
        engine::WorldExtensions::NewEntityWith<PauseGameRequest>(*_world);
    }
    if (_pauseFilter->IsEmpty()) {
        return;
    }
    _pauseFilter->First().Destroy();
    // A finished game has already left the field and goes to the menu by its finish panel; a
    // finish asked for before the pause (the last miss, or one waiting for the last points)
    // ends the game instead.
    if (!_finishedFilter->IsEmpty() || !_finishFilter->IsEmpty() || !_pausedFilter->IsEmpty()) {
        return;
    }
    engine::WorldExtensions::NewEntityWith<GamePausedTag>(*_world);
    ClearBalls();
    ClearBaskets();
    FieldClearing::HideBrakeLine(*_sceneContext);
    FieldClearing::EndAiming(*_sceneContext);
    engine::WorldExtensions::NewEntityWith<ShowMenuRequest>(*_transferor->ApplicationWorld);
}

void PauseGameSystem::ClearBalls() {
    // Without a ready ball the menu takes a fresh one: the one it had will be parked.
    _transferor->Ball = nullptr;
    for (engine::Entity ball : *_ballFilter) {
        MonoEntity& object = BoundMonoEntity(ball);
        // The tag belongs to the entity and has to be read before Destroy; the object outlives it
        // and can be handed on.
        const bool ready = ball.Has<ReadyForThrowingBallTag>();
        ball.Destroy();
        if (ready) {
            _transferor->Ball = object;
        } else {
            FieldClearing::DropAndRelease(object, _pools->BallPool, kBallDropY);
        }
    }
}

void PauseGameSystem::ClearBaskets() {
    engine::SequenceHandle sequence =
        engine::TweenManager::Of(_sceneContext->GetScene()).CreateSequence();
    for (engine::Entity basket : *_basketFilter) {
        sequence.Join(FieldClearing::DropAndRelease(BoundMonoEntity(basket), _pools->BasketPool,
                                                    kBasketLiftY, kBasketLiftDelay));
    }
}

}  // namespace game
