/*
 * Settles the top of each stack whenever a check is requested: equal neighbours start a merge,
 * other tops are opened or closed. A merge has two halves. The first tags the lower basket, starts
 * the flight of the upper one and removes its entity at once; the second runs when the tween
 * lands, doubles the lower basket and requests another check, which carries a chain on. Between
 * the halves the data travels in a Merge copied into the tween's callback.
 */
#include "game/baskets/collapse_similar_baskets_system.h"

#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/baskets/basket_ring.h"
#include "game/links/required_part.h"
#include "game/services/sound_effects.h"
#include "game/ui/active_gradient_text.h"
#include "game/ui/in_game.h"
#include "game/ui/progress_numbers.h"

namespace game {

namespace {

using engine::EcsExtensionsUtilities;
using engine::WorldExtensions;

const BasketReferencesComponent& ReferencesOf(engine::Entity basket) {
    return EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(basket);
}

int NumberOf(engine::Entity basket) {
    return EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(basket).Number;
}

// A basket without a net cloth is accepted and left unchanged.
void SetNetActive(engine::Entity basket, bool active) {
    if (engine::Cloth* net =
            EcsExtensionsUtilities::GetOrThrowException<BasketMeshesLink>(basket).NetCloth.Get()) {
        net->Object().SetActive(active);
    }
}

void PlayGradient(const engine::Label& label) {
    if (auto* gradient = label.Object().GetComponent<ActiveGradientText>()) {
        gradient->Play(1);
    }
}

// The non-throwing getter is used because a basket without a chain component is no error here.
int ChainOf(engine::Entity basket) {
    MergeChainComponent chain;
    WorldExtensions::TryGet(basket, chain);
    return chain.Length;
}

// Only the entity's world is asked, so any living entity of the game will do; having no world
// counts as finished.
bool IsFinished(engine::Entity anyEntityOfTheGame) {
    engine::World* world = anyEntityOfTheGame.GetWorld();
    return world == nullptr || !world->GetFilter<GameFinishedTag>().IsEmpty();
}

}  // namespace

void CollapseSimilarBasketsSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _checkFilter = &injector.GetFilter<CheckForSimilarBasketsRequest>();
    _highNumberFilter = &injector.GetFilter<HighNumberInGameComponent>();
    _finishedFilter = &injector.GetFilter<GameFinishedTag>();
    _staticData = &injector.Get<StaticDataProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _basketField = &injector.Get<BasketField>();
    _pools = &injector.Get<Pools>();
    _services = &injector.Get<GameServices>();
    _history = &injector.Get<HistoryProvider>();
    _sounds = &injector.Get<SoundEffects>();
}

void CollapseSimilarBasketsSystem::Run() {
    for (engine::Entity request : *_checkFilter) {
        // Each request is used up before its check. Two requests in one run look the field over
        // twice, and a merge begun in the first pass is skipped in the second through its
        // MergeTargetTag.
        request.Destroy();
        // A finished game's field is being cleared: nothing on it opens, closes or merges.
        if (_finishedFilter->IsEmpty()) {
            CheckForSimilarBaskets();
        }
    }
}

void CollapseSimilarBasketsSystem::CheckForSimilarBaskets() {
    const int maxBaskets = _staticData->GameStaticData.MaxBasketCountInStack;
    for (int stack = 0; stack < _staticData->GameStaticData.StacksCount; ++stack) {
        // A negative index means an empty stack, which has no top basket to fetch.
        if (_basketField->GetLatestIndexInStack(stack) < 0) {
            continue;
        }
        const auto [first, second] = _basketField->GetTwoLatestBaskets(stack);
        // Its merge is still in flight: the basket below waits for it, closed.
        if (first.Has<MergeTargetTag>()) {
            continue;
        }
        if (second.IsNull()) {
            OpenBasketRing(first);
        } else if (NumberOf(first) == NumberOf(second) && CanDouble(NumberOf(first))) {
            // Equality is tested before fullness, so a full stack whose top two baskets match
            // merges instead of closing.
            CollapseBaskets(first, second, stack);
        } else if (_basketField->GetBasketIndexInStack(first, stack) >= maxBaskets - 1) {
            // With a maximum of 5 baskets, a top at index 4 closes, while one at index 3 is opened
            // below.
            CloseBasketRing(first);
        } else {
            OpenBasketRing(first);
        }
    }
}

// This runs again at every check for a top basket that is already open, so each step sets a fixed
// end state rather than toggling one.
void CollapseSimilarBasketsSystem::OpenBasketRing(engine::Entity entity) {
    const BasketReferencesComponent& references = ReferencesOf(entity);
    Required(references.GoalZone, "BasketReferencesComponent.GoalZone").SetEnabled(true);
    SetNetActive(entity, true);
    BasketRing::Move(Required(references.Ring, "BasketReferencesComponent.Ring"),
                     BasketRing::kRestingLocalY, kOpenSeconds);
}

// The ring waits 0.2 seconds and rises for 1 second, and the goal zone stays enabled until that
// move is complete. The callback holds a Ref because the collider may be gone by then.
void CollapseSimilarBasketsSystem::CloseBasketRing(engine::Entity entity) {
    const BasketReferencesComponent& references = ReferencesOf(entity);
    const engine::Ref<engine::Collider> goalZone = references.GoalZone;
    BasketRing::Move(Required(references.Ring, "BasketReferencesComponent.Ring"),
                     BasketRing::kRaisedLocalY, kCloseSeconds)
        .SetDelay(kCloseDelaySeconds)
        // The net stays: a full stack's top is a basket like the ones below it.
        .OnComplete([goalZone] {
            if (engine::Collider* zone = goalZone.Get()) {
                zone->SetEnabled(false);
            }
        });
    // The tag is set now and not when the ring arrives, so the stack counts as closed from the
    // start of the move.
    entity.Replace(CloseStackBasketTag{});
}

// All that is needed from the flying basket's entity is read before DestroyBasket at the end; its
// scene object lives on for the flight and goes back to the pool on landing.
void CollapseSimilarBasketsSystem::CollapseBaskets(engine::Entity first, engine::Entity second,
                                                   int stackIndex) {
    engine::Transform& flying =
        RequiredPart(first, &TransformLink::Transform, "TransformLink.Transform");
    const engine::Vector3 target =
        RequiredPart(second, &TransformLink::Transform, "TransformLink.Transform").Position();
    // The chain length is taken from the flying basket, not from the one below: a basket with
    // length 1 passes on 2, so successive merges count up.
    const Merge merge{BoundMonoEntity(first),
                      second,
                      _highNumberFilter->First(),
                      _pools,
                      engine::Ref<GameSceneContext>(_sceneContext),
                      _services,
                      _history,
                      _staticData->GameStaticData.ProgressLineCapacity,
                      _sounds,
                      ChainOf(first) + 1};
    // While this tag is on, checks skip the stack, so the lower basket neither opens nor starts
    // another merge before the landing.
    second.Replace(MergeTargetTag{});
    // The flying basket takes no more balls.
    Required(ReferencesOf(first).GoalZone, "BasketReferencesComponent.GoalZone").SetEnabled(false);
    // The callback copies the Merge and calls a static method, so it needs neither this stack
    // frame nor the system itself when the tween ends.
    engine::TweenManager::Of(flying.GetScene())
        .CreateSequence()
        .Append(engine::TransformTweens::Move(flying, target, kMergeSeconds)
                    .SetEase(engine::Ease::InQuint))
        .OnComplete([merge] { CompleteMerge(merge); });
    DestroyBasket(first, stackIndex);
}

void CollapseSimilarBasketsSystem::DestroyBasket(engine::Entity entity, int stackIndex) {
    // The field is told first, while the entity is still alive; from here on the merge target is
    // the top of the stack.
    _basketField->RemoveBasketFromStack(entity, stackIndex);
    entity.Destroy();
}

// The flying object is released before the checks that may abandon the merge, so it returns to the
// pool either way. The liveness of the second entity is tested before IsFinished asks for its
// world.
void CollapseSimilarBasketsSystem::CompleteMerge(const Merge& merge) {
    if (MonoEntity* first = merge.First.Get()) {
        merge.BasketPools->BasketPool.Release(*first);
    }
    // The game was paused or finished while the basket flew: the merge lands nowhere.
    if (!EcsExtensionsUtilities::NotNullAndAlive(merge.Second) || IsFinished(merge.Second)) {
        return;
    }
    // This has to go before the next check runs, which would otherwise still skip the stack.
    merge.Second.Del<MergeTargetTag>();
    merge.Second.Replace(MergeChainComponent{merge.Chain});
    merge.History->CountMergeChain(merge.Chain);
    IncreaseBasketNumber(merge);
    engine::World& world = *merge.Second.GetWorld();
    // The doubled number may now equal the one below: a stack of 8, 4, 4 becomes 8, 8, and this
    // request starts the merge to 16.
    WorldExtensions::NewEntityWith<CheckForSimilarBasketsRequest>(world);
    WorldExtensions::NewEntityWith<SaveGameRequest>(world);
    PlayGradient(
        Required(ReferencesOf(merge.Second).NumberLabel, "BasketReferencesComponent.NumberLabel"));
    if (merge.Services->Tally != nullptr) {
        ++merge.Services->Tally->Merges;
    }
}

void CollapseSimilarBasketsSystem::IncreaseBasketNumber(const Merge& merge) {
    // The reference writes into the component itself, so 8 is stored as 16, and the label, sound,
    // progress and requests below all use the doubled value.
    int& number = EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(merge.Second).Number;
    number *= 2;
    engine::Label& label =
        Required(ReferencesOf(merge.Second).NumberLabel, "BasketReferencesComponent.NumberLabel");
    label.SetText(std::to_string(number));
    merge.Sounds->PlayMerge(number);
    GameSceneContext& sceneContext = Required(merge.SceneContext, "Merge.SceneContext");
    IncreaseProgressNumber(
        Required(Required(sceneContext.Canvas.InGame, "CanvasContext.InGame").ProgressBar,
                 "InGame.ProgressBar"),
        EcsExtensionsUtilities::GetOrThrowException<HighNumberInGameComponent>(merge.HighNumber),
        EcsExtensionsUtilities::GetOrThrowException<ProgressComponent>(merge.HighNumber),
        merge.ProgressCapacity, number);
    engine::World& world = *merge.Second.GetWorld();
    WorldExtensions::NewEntityWith(world, AddScoreRequest{number, 0});
    WorldExtensions::NewEntityWith(world, GetBattlePassItemRequest{number});
    PlayGradient(label);
}

}  // namespace game
