/*
 * Turns every goal marked on a ball into its outcome for the basket, the effects and the follow-up
 * requests. Run takes the mark off the ball, refuses baskets that cannot take a goal, then reads
 * both numbers before the ball is released and the basket changes. Filling and doubling both go
 * through SetBasketNumber, while any other pairing goes to StackNewBasket, which leaves the
 * basket's number alone. Score, saving, spawning and merge checks are only asked for here, as
 * request entities in the shared world. Inject must run first, since Run uses the pointers it
 * fills without testing them.
 */
#include "game/baskets/process_goal_system.h"

#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "game/baskets/basket_ring.h"
#include "game/baskets/goal_effects.h"
#include "game/links/mono_entity.h"
#include "game/links/required_part.h"
#include "game/records/flow_records.h"
#include "game/records/link_records.h"
#include "game/score/shot_bonuses.h"
#include "game/services/basket_number_color.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/services/vibrator.h"
#include "game/ui/active_gradient_text.h"
#include "game/ui/in_game.h"
#include "game/ui/progress_numbers.h"

namespace game {

namespace {

using engine::EcsExtensionsUtilities;
using engine::WorldExtensions;

// The basket must carry its references: the effects and the number label are all reached through
// them.
const BasketReferencesComponent& ReferencesOf(engine::Entity basket) {
    return EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(basket);
}

// Returned by reference, so SetBasketNumber can write through it; Run stores the result in plain
// ints, which keep the old values when the basket changes.
int& NumberOf(engine::Entity entity) {
    return EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(entity).Number;
}

// A ball without a fire particle system counts as not burning, but the BallParticlesLink itself
// has to be there.
bool IsOnFire(engine::Entity ball) {
    const auto& particles = EcsExtensionsUtilities::GetOrThrowException<BallParticlesLink>(ball);
    const engine::ParticleSystem* fire = particles.FireParticles.Get();
    return fire != nullptr && fire->IsPlaying();
}

// Two links are followed, the in-game screen and then its text, and each is passed with its own
// name so that a missing one can be told from the other.
InfoText& InfoTextOf(const GameSceneContext& sceneContext) {
    return Required(Required(sceneContext.Canvas.InGame, "CanvasContext.InGame").InfoText,
                    "InGame.InfoText");
}

ProgressBar& ProgressBarOf(const GameSceneContext& sceneContext) {
    return Required(Required(sceneContext.Canvas.InGame, "CanvasContext.InGame").ProgressBar,
                    "InGame.ProgressBar");
}

// A goal counts on a live top basket that is not the lower half of a merge in flight.
bool CanTakeGoal(engine::Entity basket) {
    // Liveness is tested first because the tags may only be asked of a living entity; the basket
    // could have gone between the marking of the goal and this run.
    return EcsExtensionsUtilities::NotNullAndAlive(basket) && basket.Has<BasketTag>() &&
           !basket.Has<MergeTargetTag>();
}

}  // namespace

// Everything stored here is borrowed from the injector, so those objects have to outlive the
// system.
void ProcessGoalSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _goalFilter = &injector.GetFilter<GoalComponent, BallTag>();
    _highNumberFilter = &injector.GetFilter<HighNumberInGameComponent>();
    _staticData = &injector.Get<StaticDataProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _pools = &injector.Get<Pools>();
    _services = &injector.Get<GameServices>();
    _history = &injector.Get<HistoryProvider>();
    _vibrator = &injector.Get<Vibrator>();
    _sounds = &injector.Get<SoundEffects>();
    _settings = &injector.Get<SettingsProvider>();
}

void ProcessGoalSystem::Run() {
    for (auto entry : *_goalFilter) {
        const engine::Entity ball = entry.GetEntity();
        // Copied out before the next line deletes the component that holds it.
        const engine::Entity basket = entry.Get<GoalComponent>().BasketEntity;
        // The mark goes before the basket is tested, so a refused goal is used up too and is not
        // tried again on the next run.
        ball.Del<GoalComponent>();
        // The ball goes on and may still find another basket or the out-of-field zone.
        if (!CanTakeGoal(basket)) {
            continue;
        }
        DoGoalVisualEffect(basket);
        const ShotBonus& bonus = JudgeShot(ball);
        PlayShotBonus(bonus, InfoTextOf(*_sceneContext), *_sounds, *_vibrator);
        // Both numbers are copied now: the ball is about to be released, and the basket's number
        // may be overwritten below while the "+N" and the score still need the ball's.
        const int ballNumber = NumberOf(ball);
        const int basketNumber = NumberOf(basket);
        // Only a burning ball shakes the camera, and without a main camera the goal still counts.
        if (IsOnFire(ball)) {
            if (engine::Camera* camera = engine::Camera::Main(_sceneContext->GetScene())) {
                GoalEffects::ShakeCamera(*camera);
            }
        }
        DestroyBallAndSpawnNew(ball);

        // Zero means an empty basket. A ball of 4 makes an empty basket 4 and a basket of 4 into
        // 8; on a basket of 2 it asks for a new basket of 4 on top. Equal numbers that CanDouble
        // refuses are stacked as well.
        if (basketNumber == 0) {
            SetBasketNumber(basket, ballNumber);
        } else if (ballNumber == basketNumber && CanDouble(basketNumber)) {
            IncreaseBasketNumber(basket);
        } else {
            StackNewBasket(basket, ballNumber);
        }
        // A goal starts the basket's merge chain anew.
        basket.Replace(MergeChainComponent{});
        GoalEffects::PlayBasketAnimation(ReferencesOf(basket));
        // The label shows the product, so a ball of 4 with a multiplier of 3 rises as "+12"; the
        // score request below carries the two factors separately.
        ShowPlusNumber(basket, ballNumber * bonus.Multiplier);

        WorldExtensions::NewEntityWith(*_world, AddScoreRequest{ballNumber, bonus.Multiplier});
        WorldExtensions::NewEntityWith<SaveGameRequest>(*_world);
        WorldExtensions::NewEntityWith<CheckParticlesRequest>(*_world);
        _history->CountGoal();
        // The tally is optional, unlike the history, which counts each accepted goal.
        if (_services->Tally != nullptr) {
            ++_services->Tally->Goals;
        }
    }
}

// Hands the ball to its pool through a scene routine, with kBallReleaseSeconds as the time to take
// over it; Run carries on without waiting.
void ProcessGoalSystem::DestroyBallAndSpawnNew(engine::Entity ballEntity) {
    _sceneContext->StartRoutine(
        _pools->BallPool.Release(BoundMonoEntity(ballEntity), kBallReleaseSeconds));
}

// The common path for filling and doubling. The stored number changes first, then the label, the
// sound, the requests and the progress follow from the same value, so they cannot disagree.
void ProcessGoalSystem::SetBasketNumber(engine::Entity entity, int newNumber) {
    NumberOf(entity) = newNumber;
    engine::Label& label =
        Required(ReferencesOf(entity).NumberLabel, "BasketReferencesComponent.NumberLabel");
    label.SetText(std::to_string(newNumber));
    _sounds->PlayMerge(newNumber);
    WorldExtensions::NewEntityWith<CheckForSimilarBasketsRequest>(*_world);
    WorldExtensions::NewEntityWith(*_world, GetBattlePassItemRequest{newNumber});
    IncreaseProgressNumber(newNumber);
    // The gradient is an optional extra on the label's object, whereas the label itself is
    // required.
    if (auto* gradient = label.Object().GetComponent<ActiveGradientText>()) {
        gradient->Play(1);
    }
    GoalEffects::PlayBasketBlinkAnimation(ReferencesOf(entity));
}

void ProcessGoalSystem::IncreaseBasketNumber(engine::Entity entity) {
    // The old number is read before SetBasketNumber writes the new one. The caller has already
    // checked CanDouble, and nothing here limits the result.
    SetBasketNumber(entity, 2 * NumberOf(entity));
}

// The basket that was hit keeps its number; the ball's number travels in the request to
// SpawnBasketSystem, which either adds a basket to the same stack or, if that is full, tags its
// top basket with CloseStackBasketTag.
void ProcessGoalSystem::StackNewBasket(engine::Entity basketEntity, int ballNumber) {
    const BasketReferencesComponent& references = ReferencesOf(basketEntity);
    WorldExtensions::NewEntityWith(
        *_world,
        SpawnBasketRequest{
            EcsExtensionsUtilities::GetOrThrowException<BasketStackIndexComponent>(basketEntity)
                .StackIndex,
            ballNumber});
    BasketRing::Move(Required(references.Ring, "BasketReferencesComponent.Ring"),
                     BasketRing::kRaisedLocalY, kStackedRingSeconds);
    // Switched off at once rather than when the new basket arrives, so that no further ball scores
    // in the covered one meanwhile.
    Required(references.GoalZone, "BasketReferencesComponent.GoalZone").SetEnabled(false);
    FillProgressPoint(
        ProgressBarOf(*_sceneContext),
        EcsExtensionsUtilities::GetOrThrowException<ProgressComponent>(_highNumberFilter->First()),
        _staticData->GameStaticData.ProgressLineCapacity);
}

// The high number and the progress are read from the same entity, the first in the filter, so it
// must carry both components.
void ProcessGoalSystem::IncreaseProgressNumber(int number) {
    const engine::Entity highNumber = _highNumberFilter->First();
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    game::IncreaseProgressNumber(
        ProgressBarOf(*_sceneContext),
        EcsExtensionsUtilities::GetOrThrowException<HighNumberInGameComponent>(highNumber),
        EcsExtensionsUtilities::GetOrThrowException<ProgressComponent>(highNumber),
        _staticData->GameStaticData.ProgressLineCapacity, number);
}

// Without a main camera the whole effect is skipped, the basket's ring flash included.
void ProcessGoalSystem::DoGoalVisualEffect(engine::Entity basketEntity) {
    engine::Camera* camera = engine::Camera::Main(_sceneContext->GetScene());
    if (camera == nullptr) {
        return;
    }
    const ThemeColors colors = CurrentAccentThemeColors(*_settings, _staticData->ThemesLibrary);
    GoalEffects::DoGoalVisualEffect(*camera, ReferencesOf(basketEntity), colors.BlinkColor,
                                    colors.AccentColor);
}

void ProcessGoalSystem::ShowPlusNumber(engine::Entity basketEntity, int number) {
    const engine::Camera* camera = engine::Camera::Main(_sceneContext->GetScene());
    if (camera == nullptr) {
        return;
    }
    const engine::Transform& basket =
        RequiredPart(basketEntity, &TransformLink::Transform, "TransformLink.Transform");
    // The basket's world position is projected once, at the moment of the goal, so the label does
    // not follow a basket that moves later.
    GoalEffects::ShowPlusNumber(
        _staticData->PrefabsLibrary.PlusNumber,
        Required(_sceneContext->Canvas.PlusNumbersContainer, "CanvasContext.PlusNumbersContainer"),
        camera->WorldToScreenPoint(basket.Position()), number,
        CurrentAccentColor(*_settings, _staticData->ThemesLibrary));
}

}  // namespace game
