/*
 * Turns two kinds of request into the life of one countdown tween. RunTimer starts the ring; from
 * there the tween either completes by itself and calls Expire, or StopTimer gets a stop request
 * first and kills it. _fillTween is the shared state: while it is active an offer is open, and
 * both endings clear it, so an offer is settled once. Accepting hands control on through requests
 * placed in the in-game and application worlds, while the other outcomes go through CountGameOver.
 */
#include "game/score/process_finish_timer_system.h"

#include "engine/ecs/world_extensions.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/ui_tweens.h"
#include "game/links/required_part.h"
#include "game/score/process_miss_throws_system.h"
#include "game/services/settings_provider.h"
#include "game/ui/finish.h"

namespace game {

namespace {

using engine::WorldExtensions;

constexpr float kFullRing = -1.0f;

}  // namespace

void ProcessFinishTimerSystem::Inject(const engine::Injector& injector) {
    _runFilter = &injector.GetFilter<RunFinishTimerRequest>();
    _stopFilter = &injector.GetFilter<StopFinishTimerRequest>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _transferor = &injector.Get<BetweenWorldsTransferor>();
    _saveProvider = &injector.Get<SaveProvider>();
    _services = &injector.Get<GameServices>();
    _history = &injector.Get<HistoryProvider>();
    _settings = &injector.Get<SettingsProvider>();
}

// Starting comes before stopping, so a stop filed in the same frame as its start finds the ring
// running instead of being dropped as having nothing to stop.
void ProcessFinishTimerSystem::Run() {
    RunTimer();
    StopTimer();
}

void ProcessFinishTimerSystem::RunTimer() {
    if (_runFilter->IsEmpty()) {
        return;
    }
    // The request goes even when a countdown is already running; left in place, it would open a
    // second offer once the first had ended.
    _runFilter->First().Destroy();
    if (_fillTween.IsActive()) {
        return;
    }
    engine::CircleShape& ring = Required(
        Required(_sceneContext->Canvas.Finish, "CanvasContext.Finish").Progress, "Finish.Progress");
    const std::weak_ptr<ProcessFinishTimerSystem*> self = _self;
    _fillTween = engine::UiTweens::FillAmount(ring, 0.0f, kOfferSeconds)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self] {
                         if (const auto system = self.lock()) {
                             (*system)->Expire();
                         }
                     });
}

// The menu request only waits here until ShowHideMenuSystem runs, and that system looks for a save
// at that moment, so the deletion below has already taken effect and the menu offers no reload.
void ProcessFinishTimerSystem::Expire() {
    _settings->SetMissThrows(kMissThrowsAfterOffer);
    Required(Required(_sceneContext->Canvas.Finish, "CanvasContext.Finish").WithADOnOffToggle,
             "Finish.WithADOnOffToggle")
        .TurnOff();
    SetFill(kFullRing);
    WorldExtensions::NewEntityWith<ShowMenuRequest>(*_transferor->ApplicationWorld);
    _saveProvider->DeleteSavedGame();
    _fillTween = {};
    CountGameOver();
}

void ProcessFinishTimerSystem::StopTimer() {
    if (_stopFilter->IsEmpty()) {
        return;
    }
    const engine::Entity request = _stopFilter->First();
    const bool showAdAndContinue = request.Get<StopFinishTimerRequest>().ShowAdAndContinue;
    request.Destroy();
    // Nothing to stop: a second tap, or a tap after the ring ran out.
    if (!_fillTween.IsActive()) {
        return;
    }
    // This relies on a killed tween not reporting completion: Expire would delete the save that an
    // accepted offer is about to resume.
    _fillTween.Kill();
    _fillTween = {};
    if (showAdAndContinue) {
        // The resumed game is built in the next frame and must not start from no throws.
        _settings->SetMissThrows(ProcessMissThrowsSystem::kMaxMissThrows);
        WorldExtensions::NewEntityWith(*_transferor->InGameWorld, ShowADRequest{true});
        // ShowHideMenuSystem handles a show before a hide in one pass, so this pair ends with the
        // menu closed and the game processing flag switched off and on again.
        WorldExtensions::NewEntityWith<ShowMenuRequest>(*_transferor->ApplicationWorld);
        WorldExtensions::NewEntityWith<HideMenuRequest>(*_transferor->ApplicationWorld);
        if (_services->Tally != nullptr) {
            ++_services->Tally->Continues;
        }
    } else {
        CountGameOver();
    }
    Required(Required(_sceneContext->Canvas.Finish, "CanvasContext.Finish").WithADOnOffToggle,
             "Finish.WithADOnOffToggle")
        .TurnOff();
    SetFill(kFullRing);
}

void ProcessFinishTimerSystem::SetFill(float value) {
    Required(Required(_sceneContext->Canvas.Finish, "CanvasContext.Finish").Progress,
             "Finish.Progress")
        .FillAmount = value;
}

// Tally and Games may be null, and then only the history is closed. An accepted offer must not
// come here, since its game goes on.
void ProcessFinishTimerSystem::CountGameOver() {
    _history->EndGame();
    if (_services->Tally != nullptr) {
        ++_services->Tally->GamesFinished;
    }
    if (_services->Games != nullptr) {
        _services->Games->GameEnded();
    }
}

}  // namespace game
