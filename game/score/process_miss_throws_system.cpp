/*
 * Keeps the number of miss throws in the settings, which outlast a game, and in a
 * MissThrowsComponent that mirrors it for the running game, with a label following. Init creates
 * the mirror and has to come before Run, which reads it through First(). Later changes made here
 * go through SetMissThrows, which writes all three. Run first advances the refill timer, then
 * handles each ball that entered the constraint zone: count, cross, haptic, sound, a finish
 * request if none are left, and the ball's release.
 */
#include "game/score/process_miss_throws_system.h"

#include <algorithm>
#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "game/links/required_part.h"
#include "game/records/ball_records.h"
#include "game/score/time_span_text.h"
#include "game/services/basket_number_color.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/services/vibrator.h"
#include "game/ui/in_game.h"
#include "game/ui/screen_point.h"

namespace game {

namespace {

InGame& InGameOf(const GameSceneContext& sceneContext) {
    return Required(sceneContext.Canvas.InGame, "CanvasContext.InGame");
}

}  // namespace

void ProcessMissThrowsSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _missThrowsFilter = &injector.GetFilter<MissThrowsComponent>();
    _constraintFilter = &injector.GetFilter<OnTriggerEnterEntityEvent, ConstraintTag>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _staticData = &injector.Get<StaticDataProvider>();
    _pools = &injector.Get<Pools>();
    _services = &injector.Get<GameServices>();
    _vibrator = &injector.Get<Vibrator>();
    _sounds = &injector.Get<SoundEffects>();
    _settings = &injector.Get<SettingsProvider>();
}

void ProcessMissThrowsSystem::Init() {
    const int stored = _settings->MissThrows();
    engine::WorldExtensions::NewEntityWith(*_world, MissThrowsComponent{stored});
    Required(InGameOf(*_sceneContext).MissThrowsCountLabel, "InGame.MissThrowsCountLabel")
        .SetText(std::to_string(stored));
}

void ProcessMissThrowsSystem::Run() {
    ProcessTimer();
    for (auto entry : *_constraintFilter) {
        const engine::Entity ball = entry.Get<OnTriggerEnterEntityEvent>().OtherEntity;
        // The event is removed before the ball is checked, so a hit by something other than a live
        // ball is used up too and not looked at again next frame.
        entry.GetEntity().Del<OnTriggerEnterEntityEvent>();
        if (!engine::EcsExtensionsUtilities::NotNullAndAlive(ball) || !ball.Has<BallTag>()) {
            continue;
        }
        SetMissThrows(_settings->MissThrows() - 1);
        // Read after the change, so the decision rests on what was stored. With 1 left, a miss
        // gives 0 and the game is asked to finish; with 2 left it goes on.
        const int left = _missThrowsFilter->First().Get<MissThrowsComponent>().LeftMissThrows;
        ShowCross(ball);
        _vibrator->Haptic(engine::HapticType::Failure);
        _sounds->Play(SoundId::Miss);
        if (left <= 0) {
            engine::WorldExtensions::NewEntityWith(
                *_world, FinishGameRequest{FinishGameVariant::MissThrowsEnded});
        }
        // Comes after ShowCross, which still needs the ball's entity and position.
        DestroyBallAndSpawnNew(ball);
        if (_services->Tally != nullptr) {
            ++_services->Tally->Misses;
        }
    }
}

// The mirror and the label take the value read back from the settings rather than count, so the
// three agree. Only the upper end is limited here: 12 would become 10.
void ProcessMissThrowsSystem::SetMissThrows(int count) {
    _settings->SetMissThrows(std::min(count, kMaxMissThrows));
    const int stored = _settings->MissThrows();
    _missThrowsFilter->First().Get<MissThrowsComponent>().LeftMissThrows = stored;
    Required(InGameOf(*_sceneContext).MissThrowsCountLabel, "InGame.MissThrowsCountLabel")
        .SetText(std::to_string(stored));
}

// At 10 the method returns before touching _timer, so a countdown cut short by an advert's reward
// goes on from where it stood once a miss brings the stock below 10. The first wait is 50 seconds,
// later ones last AddMissThrowsTimer.
void ProcessMissThrowsSystem::ProcessTimer() {
    InGame& inGame = InGameOf(*_sceneContext);
    engine::Label& timerLabel =
        Required(inGame.MissThrowsTimerLabel, "InGame.MissThrowsTimerLabel");
    engine::SceneObject& advertButton =
        Required(inGame.ShowADButton, "InGame.ShowADButton").Object();
    if (_settings->MissThrows() > kMaxMissThrows - 1) {
        timerLabel.SetText("MAX");
        advertButton.SetActive(false);
        return;
    }
    advertButton.SetActive(true);
    const float refillSeconds = _staticData->GameStaticData.AddMissThrowsTimer;
    if (_missThrowsFilter->First().Get<MissThrowsComponent>().LeftMissThrows < kMaxMissThrows) {
        _timer -= _sceneContext->GetScene().Time().DeltaTime;
        // At most one throw is added per frame, and any time overshot is dropped because the timer
        // restarts from the full interval.
        if (_timer <= 0.0f) {
            _timer = refillSeconds;
            SetMissThrows(_settings->MissThrows() + 1);
        }
    } else {
        _timer = refillSeconds;
    }
    timerLabel.SetText(MinutesSecondsText(_timer) + "(+1)");
}

// Without a main camera the miss still counts and only the cross is left out, whereas a missing
// prefab throws.
void ProcessMissThrowsSystem::ShowCross(engine::Entity ballEntity) {
    const engine::Camera* camera = engine::Camera::Main(_sceneContext->GetScene());
    const engine::PrefabPtr& prefab = _staticData->PrefabsLibrary.Cross;
    if (camera == nullptr) {
        return;
    }
    if (prefab == nullptr) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'prefab')");
    }
    engine::RectTransform& container =
        Required(_sceneContext->Canvas.CrossesContainer, "CanvasContext.CrossesContainer");
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(
        RequiredPart(ballEntity, &TransformLink::Transform, "TransformLink.Transform").Position());
    engine::SceneObject& cross =
        container.GetScene().Instantiate(*prefab, container.GetTransform());
    auto& rect = RequiredComponent<engine::RectTransform>(cross);
    auto& graphic = RequiredComponent<engine::Graphic>(cross);
    // Only x follows the ball. The clamp keeps it within 100 to 880, so a ball at 950 is marked at
    // 880.
    rect.AnchoredPosition.x =
        std::clamp(AnchoredPositionAt(container, screenPoint).x, kCrossMinX, kCrossMaxX);
    graphic.Color = CurrentAccentColor(*_settings, _staticData->ThemesLibrary);

    engine::Transform& transform = cross.GetTransform();
    // Starts at zero so that the first tween can grow it. The cross then lasts 1.5 seconds: 0.3
    // growing, 1.0 waiting as the second tween's delay, 0.2 shrinking.
    transform.SetLocalScale(engine::Vector3(0.0f));
    // The cross may be gone before the sequence ends, so the callback holds a Ref and checks it.
    const engine::Ref<engine::SceneObject> target(cross);
    engine::TweenManager::Of(cross.GetScene())
        .CreateSequence()
        .Append(engine::TransformTweens::Scale(transform, 1.0f, kCrossGrowSeconds)
                    .SetEase(engine::Ease::OutElastic))
        .Append(engine::TransformTweens::Scale(transform, 0.0f, kCrossShrinkSeconds)
                    .SetDelay(kCrossShowSeconds))
        .OnComplete([target] {
            if (engine::SceneObject* done = target.Get()) {
                done->GetScene().Destroy(*done);
            }
        });
}

void ProcessMissThrowsSystem::DestroyBallAndSpawnNew(engine::Entity ballEntity) {
    _sceneContext->StartRoutine(
        _pools->BallPool.Release(BoundMonoEntity(ballEntity), kBallReleaseSeconds));
}

}  // namespace game
