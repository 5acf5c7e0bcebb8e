/*
 * Answers each ShowADRequest with a routine that waits three seconds and then fills up the miss
 * throws. Run uses up the request, finds the running game's MissThrowsComponent entity and passes
 * it to PlayAD; the scene context runs the resulting routine across later frames. The reward goes
 * through SetMissThrows, which updates the settings, the component if its entity still lives, and
 * the label.
 */
#include "game/score/show_ad_system.h"

#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "game/links/required_part.h"
#include "game/score/process_miss_throws_system.h"
#include "game/services/settings_provider.h"
#include "game/ui/in_game.h"

namespace game {

void ShowADSystem::Inject(const engine::Injector& injector) {
    _showAdFilter = &injector.GetFilter<ShowADRequest>();
    _missThrowsFilter = &injector.GetFilter<MissThrowsComponent>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _settings = &injector.Get<SettingsProvider>();
}

void ShowADSystem::Run() {
    for (auto entry : *_showAdFilter) {
        const bool animate = entry.Get<ShowADRequest>().Animate;
        entry.GetEntity().Destroy();
        InGame& inGame = Required(_sceneContext->Canvas.InGame, "CanvasContext.InGame");
        if (animate) {
            Required(inGame.ShowADAnimationToggle, "InGame.ShowADAnimationToggle").TurnOn();
        }
        // With no count to mirror, an empty entity is passed on and SetMissThrows skips that step.
        const engine::Entity missThrows =
            _missThrowsFilter->IsEmpty() ? engine::Entity() : _missThrowsFilter->First();
        _sceneContext->StartRoutine(PlayAD(animate, missThrows));
    }
}

// The steps do not capture this. The context is held by a Ref and checked as each step runs; if it
// is gone by the end of the wait, the reward is skipped along with the toggle. The settings are
// held by plain pointer and must outlive the routine.
engine::Routine ShowADSystem::PlayAD(bool animate, engine::Entity missThrows) const {
    const engine::Ref<GameSceneContext> sceneContext(_sceneContext);
    engine::Routine routine;
    routine
        .Do([sceneContext, animate] {
            if (GameSceneContext* context = sceneContext.Get(); context != nullptr && animate) {
                Required(
                    Required(context->Canvas.InGame, "CanvasContext.InGame").ShowADAnimationToggle,
                    "InGame.ShowADAnimationToggle")
                    .TurnOn();
            }
        })
        .Wait(kAdvertSeconds)
        .Do([settings = _settings, sceneContext, missThrows] {
            if (GameSceneContext* context = sceneContext.Get()) {
                SetMissThrows(*settings, missThrows, *context);
                Required(
                    Required(context->Canvas.InGame, "CanvasContext.InGame").ShowADAnimationToggle,
                    "InGame.ShowADAnimationToggle")
                    .TurnOff();
            }
        });
    return routine;
}

// After the wait the entity may belong to a game that has ended. The settings still receive the
// 10, and ProcessMissThrowsSystem::Init takes a new game's count from there.
void ShowADSystem::SetMissThrows(SettingsProvider& settings, engine::Entity missThrows,
                                 const GameSceneContext& sceneContext) {
    settings.SetMissThrows(ProcessMissThrowsSystem::kMaxMissThrows);
    const int stored = settings.MissThrows();
    if (engine::EcsExtensionsUtilities::NotNullAndAlive(missThrows)) {
        missThrows.Get<MissThrowsComponent>().LeftMissThrows = stored;
    }
    Required(Required(sceneContext.Canvas.InGame, "CanvasContext.InGame").MissThrowsCountLabel,
             "InGame.MissThrowsCountLabel")
        .SetText(std::to_string(stored));
}

}  // namespace game
