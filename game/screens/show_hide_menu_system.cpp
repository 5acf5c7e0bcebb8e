/*
 * Switches between the menu and the running game on request, keeping one ball object across the
 * change. Init files the first ShowMenuRequest, so the menu opens without anyone asking. Show
 * marks the game as not processing, hides the in-game bonus labels, places the preview ball and
 * refreshes the menu from the save; Hide flips the flag and the toggles back and removes the
 * preview entities. The ball is remembered in _transferor->Ball, and _sequence holds its fly-in so
 * that either side can stop it.
 */
#include "game/screens/show_hide_menu_system.h"

#include <stdexcept>
#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_tweens.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/required_part.h"
#include "game/records/game_flow.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "game/ui/battle_pass.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"

namespace game {

namespace {

// The elastic overshoot of the fly-in: an amplitude below 1 counts as 1.
constexpr float kFlyInAmplitude = 0.001f;
constexpr float kFlyInPeriodSeconds = 1.0f;

// A ball coming back from a game may still be smoking or burning from a streak.
void StopParticles(const engine::SceneObject& ball) {
    for (engine::ParticleSystem* particles :
         ball.GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->Stop();
    }
}

}  // namespace

void ShowHideMenuSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _showMenuFilter = &injector.GetFilter<ShowMenuRequest>();
    _hideMenuFilter = &injector.GetFilter<HideMenuRequest>();
    _previewBallFilter = &injector.GetFilter<MenuBallPreviewTag>();
    _staticDataProvider = &injector.Get<StaticDataProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _transferor = &injector.Get<BetweenWorldsTransferor>();
    _saveProvider = &injector.Get<SaveProvider>();
    _flow = &injector.Get<GameFlow>();
    _pools = &injector.Get<Pools>();
    _settings = &injector.Get<SettingsProvider>();
}

void ShowHideMenuSystem::Init() {
    engine::WorldExtensions::NewEntityWith<ShowMenuRequest>(*_world);
}

// Show runs first, so when both requests wait, as after an accepted continue offer, the pass ends
// with the game on. One request of each kind is used per call; a second one waits for the next.
void ShowHideMenuSystem::Run() {
    if (!_showMenuFilter->IsEmpty()) {
        Show();
    }
    if (!_hideMenuFilter->IsEmpty()) {
        Hide();
    }
}

void ShowHideMenuSystem::Show() {
    _showMenuFilter->First().Destroy();
    _flow->SetIsGameProcessing(false);

    const CanvasContext& canvas = _sceneContext->Canvas;
    InGame& inGame = Required(canvas.InGame, "InGame");
    Menu& menu = Required(canvas.Menu, "Menu");
    Required(inGame.BonusLeftTimeLabel, "InGame.BonusLeftTimeLabel").Object().SetActive(false);
    engine::Label& bonusLabel = Required(inGame.BonusLabel, "InGame.BonusLabel");
    // Both tweens last 0 seconds: the sequence serves to set the label's scale and alpha to 0, not
    // to animate them.
    engine::TweenManager::Of(bonusLabel.GetScene())
        .CreateSequence()
        .Append(engine::TransformTweens::Scale(bonusLabel.GetTransform(), 0.0f, 0.0f))
        .Join(engine::UiTweens::Fade(bonusLabel, 0.0f, 0.0f));

    ShowMenuBall();

    Required(menu.OnOffToggle, "Menu.OnOffToggle").TurnOn();
    Required(inGame.OnOffToggle, "InGame.OnOffToggle").TurnOff();
    Required(canvas.BattlePass, "BattlePass").UpdateView();

    const bool hasSavedGame = _saveProvider->HasSavedGame();
    Required(menu.ReloadGameButton, "Menu.ReloadGameButton").Object().SetActive(hasSavedGame);
    engine::Label& scoreLabel = Required(canvas.CurrentScoreLabel, "CurrentScoreLabel");
    // The save is read only when there is one; otherwise the label keeps its old text and is
    // hidden below.
    if (hasSavedGame) {
        scoreLabel.SetText(std::to_string(_saveProvider->GetSaveData().Score));
    }
    // Shown again once a later game is saved, not only until the first menu without one.
    scoreLabel.Object().SetActive(hasSavedGame);
}

// Takes over the ball left in the transferor, or draws one from the pool if there is none or its
// object was destroyed. A reused ball keeps its mesh and flies in from wherever it is; a pooled
// one gets the themed mesh and starts kFlyInDrop below its resting place. Either way it ends up
// with a fresh entity.
void ShowHideMenuSystem::ShowMenuBall() {
    const engine::Entity entity = _world->NewEntity();
    const engine::Vector3 restingPosition =
        _staticDataProvider->GameStaticData.MenuBallPreviewPosition;

    MonoEntity* ball = _transferor->Ball.Get();
    if (ball != nullptr && !ball->Object().IsDestroyed()) {
        // A ball still bound here is the preview of an earlier show: two entities for one
        // ball would turn it twice as fast.
        if (engine::EcsExtensionsUtilities::NotNullAndAlive(ball->Entity())) {
            ball->Entity().Destroy();
        }
        ball->Make(entity);
    } else {
        ball = &_pools->BallPool.Take(entity);
        SetMesh(*ball);
        ball->GetTransform().SetPosition(restingPosition - engine::Vector3(0.0f, kFlyInDrop, 0.0f));
    }

    StopParticles(ball->Object());

    // A fly-in left running would fight the next one, or the game's first move of this ball.
    _sequence.Kill();
    _sequence = engine::TransformTweens::Move(ball->GetTransform(), restingPosition, kFlyInSeconds)
                    .SetEase(engine::Ease::OutElastic, kFlyInAmplitude, kFlyInPeriodSeconds);

    // Hide finds the preview entity by this tag.
    entity.Replace(MenuBallPreviewTag{});
    _transferor->Ball = ball;
}

// The mesh follows the ball theme stored in the settings. A ball object without the link cannot be
// themed, so it throws, naming the object.
void ShowHideMenuSystem::SetMesh(MonoEntity& monoEntity) {
    auto* meshLink = monoEntity.Object().GetComponent<BallMeshMonoLink>();
    if (meshLink == nullptr) {
        throw std::logic_error("ShowHideMenuSystem: the ball object '" +
                               monoEntity.Object().Name() + "' has no BallMeshMonoLink");
    }
    meshLink->SetMesh(
        _staticDataProvider->ThemesLibrary[StoredThemeIndex(*_settings, ThemeSlot::Ball)]
            .BallPrefab);
}

void ShowHideMenuSystem::Hide() {
    _hideMenuFilter->First().Destroy();
    _flow->SetIsGameProcessing(true);

    // Only the entities go here. _transferor->Ball is left as it is, so the same ball can be bound
    // again by a later Show.
    for (engine::Entity preview : *_previewBallFilter) {
        preview.Destroy();
    }

    const CanvasContext& canvas = _sceneContext->Canvas;
    Required(Required(canvas.Menu, "Menu").OnOffToggle, "Menu.OnOffToggle").TurnOff();
    Required(Required(canvas.InGame, "InGame").OnOffToggle, "InGame.OnOffToggle").TurnOn();

    _sequence.Kill();
    _sequence = {};
}

}  // namespace game
