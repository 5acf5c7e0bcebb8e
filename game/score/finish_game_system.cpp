/*
 * Consumes finish requests and takes the game through a fixed shutdown: mark it finished, drop
 * pending work, choose the panel and the fate of the save, record the score, then empty the field.
 * GameFinishedTag is the latch: once it exists, later finish requests do nothing here,
 * PauseGameSystem ignores pauses and SaveLoadSystem refuses ordinary saves. A request can stay
 * queued for several frames while points are still being added.
 */
#include "game/score/finish_game_system.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/ecs/world_extensions.h"
#include "engine/input/debug_keys.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/links/required_part.h"
#include "game/score/field_clearing.h"
#include "game/services/settings_provider.h"
#include "game/ui/finish.h"
#include "game/ui/in_game.h"

namespace game {

namespace {

using engine::WorldExtensions;

template <typename T>
void DestroyAll(engine::Filter<T>& filter) {
    for (engine::Entity entity : filter) {
        entity.Destroy();
    }
}

}  // namespace

void FinishGameSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _finishFilter = &injector.GetFilter<FinishGameRequest>();
    _scoreFilter = &injector.GetFilter<ScoreComponent>();
    _basketFilter = &injector.GetFilter<BasketTag>();
    _ballFilter = &injector.GetFilter<BallTag>();
    _finishedFilter = &injector.GetFilter<GameFinishedTag>();
    _pausedFilter = &injector.GetFilter<GamePausedTag>();
    _addScoreFilter = &injector.GetFilter<AddScoreRequest>();
    _saveFilter = &injector.GetFilter<SaveGameRequest>();
    _spawnBallFilter = &injector.GetFilter<SpawnBallRequest>();
    _transferor = &injector.Get<BetweenWorldsTransferor>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _saveProvider = &injector.Get<SaveProvider>();
    _pools = &injector.Get<Pools>();
    _services = &injector.Get<GameServices>();
    _history = &injector.Get<HistoryProvider>();
    _settings = &injector.Get<SettingsProvider>();
}

void FinishGameSystem::Run() {
    // Test keys that end the game, for --debug runs only.
    if (const auto* keys = _sceneContext->GetScene().GetService<engine::DebugKeys>()) {
        if (keys->GetKeyDown(engine::Key::Digit6)) {
            WorldExtensions::NewEntityWith(*_world,
                                           FinishGameRequest{FinishGameVariant::MissThrowsEnded});
        }
        if (keys->GetKeyDown(engine::Key::Digit7)) {
            WorldExtensions::NewEntityWith(*_world,
                                           FinishGameRequest{FinishGameVariant::GameFieldFilled});
        }
    }
    ProcessFinishGame();
}

void FinishGameSystem::ProcessFinishGame() {
    // A pause in effect throws away every queued finish, not just the first, so none of them can
    // fire later.
    if (!_pausedFilter->IsEmpty()) {
        DestroyAll(*_finishFilter);
        return;
    }
    // The points of the last goals count in the final score: the finish waits for them.
    if (_finishFilter->IsEmpty() || !_addScoreFilter->IsEmpty()) {
        // Leaving the request in place is the wait: CalculateScoreSystem uses up one
        // AddScoreRequest a frame, so three of them hold the finish back for about three frames.
        return;
    }
    const engine::Entity request = _finishFilter->First();
    const FinishGameVariant variant = request.Get<FinishGameRequest>().FinishGameVariant;
    request.Destroy();
    // Checked after the request is destroyed, so a second finish is swallowed instead of staying
    // queued.
    if (!_finishedFilter->IsEmpty()) {
        return;
    }
    WorldExtensions::NewEntityWith<GameFinishedTag>(*_world);
    // Has to run before the branch below, which queues the finish's own SaveGameRequest; run
    // later, it would destroy that one too.
    DropPendingRequests();

    InGame& inGame = Required(_sceneContext->Canvas.InGame, "CanvasContext.InGame");
    Finish& finish = Required(_sceneContext->Canvas.Finish, "CanvasContext.Finish");
    Required(inGame.OnOffToggle, "InGame.OnOffToggle").TurnOff();
    if (variant == FinishGameVariant::MissThrowsEnded) {
        WorldExtensions::NewEntityWith<RunFinishTimerRequest>(*_transferor->ApplicationWorld);
        Required(finish.WithADOnOffToggle, "Finish.WithADOnOffToggle").TurnOn();
        // FinishSaveTag gets this request past the check in SaveLoadSystem::Save, which turns
        // others away once GameFinishedTag exists.
        WorldExtensions::NewEntityWith<SaveGameRequest>(*_world).Replace(FinishSaveTag{});
    } else {
        Required(finish.WithoutADOnOffToggle, "Finish.WithoutADOnOffToggle").TurnOn();
        _saveProvider->DeleteSavedGame();
        if (_services->Tally != nullptr) {
            ++_services->Tally->GamesFinished;
            ++_services->Tally->FullFields;
        }
    }
    const int score = SaveScore();
    _history->CountFinish(score, HighestBasketNumber());
    if (variant == FinishGameVariant::GameFieldFilled) {
        _history->EndGame();
    }
    if (_services->Games != nullptr) {
        _services->Games->GameFinished(score);
        if (variant != FinishGameVariant::MissThrowsEnded) {
            _services->Games->GameEnded();
        }
    }
    ClearBalls();
    ClearBaskets();
    FieldClearing::HideBrakeLine(*_sceneContext);
    // ClearBalls has just sent the balls on their way to the pool, so a pointer kept here would
    // hand on an object about to be parked.
    _transferor->Ball = nullptr;
    FieldClearing::EndAiming(*_sceneContext);
    ReportEvent(*_services, "level_finish");
}

void FinishGameSystem::DropPendingRequests() {
    DestroyAll(*_saveFilter);
    DestroyAll(*_spawnBallFilter);
}

// Both panels get the text, whichever one is shown. The stored high score changes only when it is
// strictly beaten, so a tie writes nothing. Without a score entity this throws std::out_of_range.
int FinishGameSystem::SaveScore() {
    if (_scoreFilter->IsEmpty()) {
        throw std::out_of_range("ScoreComponent does not found.");
    }
    const int score = _scoreFilter->First().Get<ScoreComponent>().Score;
    Finish& finish = Required(_sceneContext->Canvas.Finish, "CanvasContext.Finish");
    const std::string text = std::to_string(score);
    Required(finish.WithADScoreLabel, "Finish.WithADScoreLabel").SetText(text);
    Required(finish.WithoutADScoreLabel, "Finish.WithoutADScoreLabel").SetText(text);
    if (_settings->HighScore() < score) {
        _settings->SetHighScore(score);
        Required(_sceneContext->Canvas.HighScoreLabel, "CanvasContext.HighScoreLabel")
            .SetText(text);
    }
    if (_services->Tally != nullptr) {
        _services->Tally->BestScore = std::max(_services->Tally->BestScore, score);
    }
    return score;
}

int FinishGameSystem::HighestBasketNumber() {
    // Zero is the answer for an empty field and the floor for any other.
    int highest = 0;
    for (engine::Entity basket : *_basketFilter) {
        NumberComponent number;
        WorldExtensions::TryGet(basket, number);
        highest = std::max(highest, number.Number);
    }
    return highest;
}

void FinishGameSystem::ClearBalls() {
    for (engine::Entity ball : *_ballFilter) {
        // Looked up first because the link to the object runs through the entity, which Destroy
        // ends. The object itself lives on for the half second of its drop.
        MonoEntity& object = BoundMonoEntity(ball);
        ball.Destroy();
        FieldClearing::DropAndRelease(object, _pools->BallPool, kDropY);
    }
}

// Joined tweens run side by side, so the baskets drop together in 0.5 seconds. Unlike the balls,
// their entities are not destroyed here: the finish save queued earlier still asks the latest
// basket of each filled stack for its MergeTargetTag.
void FinishGameSystem::ClearBaskets() {
    engine::SequenceHandle sequence =
        engine::TweenManager::Of(_sceneContext->GetScene()).CreateSequence();
    for (engine::Entity basket : *_basketFilter) {
        sequence.Join(
            FieldClearing::DropAndRelease(BoundMonoEntity(basket), _pools->BasketPool, kDropY));
    }
}

}  // namespace game
