/*
 * Turns one-shot request entities into a write of the running game or a rebuild of it. Saving
 * gathers stacks, score, progress and ball numbers into one SaveData and hands it to the provider,
 * then to the Saves service if there is one. Loading works partly by requests, which it leaves in
 * the world for baskets, balls, theme and progress bar, and partly by writing score, highest
 * number and progress itself. Progress sits on the highest-number entity, so both directions need
 * that entity to exist.
 */
#include "game/saving/save_load_system.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "game/links/required_part.h"
#include "game/ui/in_game.h"
#include "game/ui/progress_bar.h"
#include "game/ui/progress_numbers.h"

namespace game {

namespace {

using engine::WorldExtensions;

}  // namespace

void SaveLoadSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _saveFilter = &injector.GetFilter<SaveGameRequest>();
    _loadFilter = &injector.GetFilter<LoadGameRequest>();
    _scoreFilter = &injector.GetFilter<ScoreComponent>();
    _basketFilter = &injector.GetFilter<BasketTag>();
    _ballFilter = &injector.GetFilter<BallTag>();
    _nextBallFilter = &injector.GetFilter<NextBallTag>();
    _readyBallFilter = &injector.GetFilter<ReadyForThrowingBallTag>();
    _finishedFilter = &injector.GetFilter<GameFinishedTag>();
    _highNumberFilter = &injector.GetFilter<HighNumberInGameComponent>();
    _staticData = &injector.Get<StaticDataProvider>();
    _saveProvider = &injector.Get<SaveProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _basketField = &injector.Get<BasketField>();
    _services = &injector.Get<GameServices>();
}

// Save goes first, so with both requests in one frame it captures the world before Load overwrites
// score and progress.
void SaveLoadSystem::Run() {
    Save();
    Load();
}

void SaveLoadSystem::Save() {
    if (_saveFilter->IsEmpty()) {
        return;
    }
    const engine::Entity request = _saveFilter->First();
    // The tag has to be read before Destroy takes the request away. The request is used up even
    // when the check below refuses to write, so a refused save does not come back next frame.
    const bool finishSave = request.Has<FinishSaveTag>();
    request.Destroy();
    // After its finish a game writes nothing but the finish's own save.
    if (!_finishedFilter->IsEmpty() && !finishSave) {
        return;
    }
    SaveData data;
    data.BasketsInStacks = BasketsInStacks();
    data.Score = _scoreFilter->IsEmpty() ? 0 : _scoreFilter->First().Get<ScoreComponent>().Score;
    data.Progress = ProgressRecord().Filled;
    std::tie(data.BallNumber, data.NextBallNumber) = GetBallsNumbers();
    _saveProvider->Save(data);
    if (_services->Saves != nullptr) {
        _services->Saves->Saved(data);
    }
}

std::vector<std::vector<int>> SaveLoadSystem::BasketsInStacks() const {
    std::vector<std::vector<int>> stacks = _basketField->GetBasketsInStacks();
    for (int stack = 0; stack < static_cast<int>(stacks.size()); ++stack) {
        // A stack of 16, 8 whose latest basket is a merge target is saved as 16, 8, 8. The empty
        // check comes first because back() needs an element.
        if (!stacks[stack].empty() && _basketField->GetLatestBasket(stack).Has<MergeTargetTag>()) {
            stacks[stack].push_back(stacks[stack].back());
        }
    }
    return stacks;
}

std::pair<int, int> SaveLoadSystem::GetBallsNumbers() {
    // The waiting ball keeps its NextBallTag while it moves into the throwing spot, beside the
    // new next ball: that one is the ball to throw, or a save in that half second loses it.
    if (_nextBallFilter->Count() == 2 && _readyBallFilter->IsEmpty()) {
        std::vector<int> waiting;
        for (auto entry : *_nextBallFilter) {
            waiting.push_back(entry.GetEntity().Get<NumberComponent>().Number);
        }
        // Filter order decides the roles here: the first entry is saved as the ball to throw, the
        // second as the next one.
        return {waiting[0], waiting[1]};
    }
    // These stand in for a role that no ball fills, so a save with no tagged ball on the field
    // yields the default ball and a next one to be drawn at random.
    int ballNumber = kDefaultBallNumber;
    int nextBallNumber = kRandomNextBallNumber;
    for (auto entry : *_ballFilter) {
        const engine::Entity ball = entry.GetEntity();
        if (ball.Has<ReadyForThrowingBallTag>()) {
            ballNumber = ball.Get<NumberComponent>().Number;
        }
        if (ball.Has<NextBallTag>()) {
            nextBallNumber = ball.Get<NumberComponent>().Number;
        }
    }
    return {ballNumber, nextBallNumber};
}

void SaveLoadSystem::Load() {
    if (_loadFilter->IsEmpty()) {
        return;
    }
    _loadFilter->First().Destroy();
    const SaveData data = _saveProvider->GetSaveData();
    engine::Log::Info("Resuming the saved game, score " + std::to_string(data.Score));
    if (_services->Saves != nullptr) {
        _services->Saves->Loaded(data);
    }
    RequestBaskets(data.BasketsInStacks);
    RestoreProgress(data.Progress);

    // A saved pair of 0 and 4 asks for the default ball followed by 4.
    const engine::Entity ballRequest = WorldExtensions::NewEntityWith<SpawnBallRequest>(*_world);
    // A ball below 2 cannot be thrown into anything; a next ball below 2 is drawn afresh.
    ballRequest.Replace(SpecifiedBallNumbersComponent{
        std::max(data.BallNumber, kDefaultBallNumber),
        data.NextBallNumber < kDefaultBallNumber ? kRandomNextBallNumber : data.NextBallNumber});
    RestoreScore(data.Score);
    WorldExtensions::NewEntityWith(
        *_world, SetupCurrentThemeRequest{SetupThemeMode::Colors | SetupThemeMode::Background |
                                          SetupThemeMode::BrakeLine | SetupThemeMode::Trajectory});
}

// With three stacks configured, saved stacks of 16 and 8, nothing, and 4 give the requests (0,
// 16), (0, 8), (1, 0) and (2, 4), and 16 as the highest number. The configured count rules: saved
// stacks beyond it are ignored, and missing ones count as empty.
void SaveLoadSystem::RequestBaskets(const std::vector<std::vector<int>>& stacks) {
    int highest = 0;
    for (int stack = 0; stack < _staticData->GameStaticData.StacksCount; ++stack) {
        const bool saved = stack < static_cast<int>(stacks.size()) && !stacks[stack].empty();
        // A stack without baskets would leave the field with nowhere to throw.
        if (!saved) {
            WorldExtensions::NewEntityWith(*_world, SpawnBasketRequest{stack, 0});
            continue;
        }
        for (const int number : stacks[stack]) {
            WorldExtensions::NewEntityWith(*_world, SpawnBasketRequest{stack, number});
            highest = std::max(highest, number);
        }
    }
    if (!_highNumberFilter->IsEmpty()) {
        _highNumberFilter->First().Get<HighNumberInGameComponent>().Number = highest;
    }
}

// Replays the saved points one by one on a reset bar, so bar and record are brought up by the same
// call. A count of zero or less leaves both reset.
void SaveLoadSystem::RestoreProgress(int progress) {
    ProgressBar& bar =
        Required(Required(_sceneContext->Canvas.InGame, "CanvasContext.InGame").ProgressBar,
                 "InGame.ProgressBar");
    ProgressComponent& record = ProgressRecord();
    ResetProgress(bar, record);
    for (int i = 0; i < progress; ++i) {
        FillProgressPoint(bar, record, _staticData->GameStaticData.ProgressLineCapacity);
    }
    WorldExtensions::NewEntityWith<UpdateProgressBarRequest>(*_world);
}

ProgressComponent& SaveLoadSystem::ProgressRecord() {
    return engine::EcsExtensionsUtilities::GetOrThrowException<ProgressComponent>(
        _highNumberFilter->First());
}

// Overwrites an existing score instead of adding to it. The label is set here because
// CalculateScoreSystem rewrites it only when it handles an AddScoreRequest, and loading makes
// none.
void SaveLoadSystem::RestoreScore(int score) {
    if (_scoreFilter->IsEmpty()) {
        WorldExtensions::NewEntityWith(*_world, ScoreComponent{score});
    } else {
        _scoreFilter->First().Get<ScoreComponent>().Score = score;
    }
    Required(Required(_sceneContext->Canvas.InGame, "CanvasContext.InGame").Score, "InGame.Score")
        .SetText(std::to_string(score));
}

}  // namespace game
