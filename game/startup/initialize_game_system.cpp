/*
 * Prepares a newly created in-game world. Balls and baskets are not built here: Init leaves
 * request entities, which other systems act on. Whether a save exists changes only the first step,
 * where one load request replaces the spawn requests, the new history and the progress reset. The
 * zone, the score entities, the finger and the theme request are the same either way.
 */
#include "game/startup/initialize_game_system.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "game/links/mono_entity.h"
#include "game/links/required_part.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/score_records.h"
#include "game/ui/in_game.h"
#include "game/ui/progress_bar.h"
#include "game/ui/tutorial_finger.h"

namespace game {

namespace {

using engine::WorldExtensions;

// Balls and baskets are dressed when they are spawned.
constexpr SetupThemeMode kGameStartTheme = SetupThemeMode::Colors | SetupThemeMode::Background |
                                           SetupThemeMode::BrakeLine | SetupThemeMode::Trajectory;

}  // namespace

void InitializeGameSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _staticDataProvider = &injector.Get<StaticDataProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
    saveProvider = &injector.Get<SaveProvider>();
    _history = &injector.Get<HistoryProvider>();
}

void InitializeGameSystem::Init() {
    CreateBallAndBaskets();
    MakeConstraintMonoEntity();
    SetScore();
    ShowTutorialFinger();
    WorldExtensions::NewEntityWith<SetupCurrentThemeRequest>(
        *_world, SetupCurrentThemeRequest{kGameStartTheme});
}

void InitializeGameSystem::CreateBallAndBaskets() {
    const int stacksCount = _staticDataProvider->GameStaticData.StacksCount;
    // Returning here keeps the fresh-game spawns from being added to the loaded field, and leaves
    // the history without a new game started.
    if (saveProvider->HasSavedGame()) {
        WorldExtensions::NewEntityWith<LoadGameRequest>(*_world);
        return;
    }
    engine::Log::Info("Starting a new game");
    _history->StartNewGame();
    // One basket per stack: with three stacks this leaves requests for stacks 0, 1 and 2.
    for (int stackIndex = 0; stackIndex < stacksCount; ++stackIndex) {
        WorldExtensions::NewEntityWith<SpawnBasketRequest>(*_world,
                                                           SpawnBasketRequest{stackIndex, 0});
    }
    WorldExtensions::NewEntityWith<SpawnBallRequest>(*_world);
    ProgressBar& progressBar = Required(
        Required(_sceneContext->Canvas.InGame, "InGame").ProgressBar, "InGame.ProgressBar");
    // The bar belongs to the scene and outlives a game, so the last game's points are cleared
    // before the first new one is added.
    progressBar.Clear();
    progressBar.AddPoint();
    WorldExtensions::NewEntityWith<UpdateProgressBarRequest>(*_world);
}

// The zone is a scene object too, so each game binds it to an entity of its own new world.
void InitializeGameSystem::MakeConstraintMonoEntity() {
    Required(_sceneContext->Constraint, "GameSceneContext.Constraint").Make(_world->NewEntity());
}

// The high number and the progress sit on one entity, both starting from zero; the score request
// gets an entity of its own.
void InitializeGameSystem::SetScore() {
    WorldExtensions::NewEntityWith<HighNumberInGameComponent>(*_world, HighNumberInGameComponent{0})
        .Replace(ProgressComponent{0});
    WorldExtensions::NewEntityWith<AddScoreRequest>(*_world, AddScoreRequest{0, 0});
}

void InitializeGameSystem::ShowTutorialFinger() {
    Required(Required(_sceneContext->Canvas.InGame, "InGame").TutorialFinger,
             "InGame.TutorialFinger")
        .Show();
}

}  // namespace game
