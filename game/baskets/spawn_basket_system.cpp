/*
 * Answers each spawn request by putting a pooled basket on top of its stack, or by tagging the top
 * basket when the stack is full. Run destroys the request, silences the basket about to be covered
 * and calls SpawnBasket, which binds a pooled object to a new entity, resets it and starts its
 * drop. The field's latest index in the stack drives both the full test and the position, so a
 * basket joins the field only after its place is worked out. Once landed, it asks for the check of
 * similar baskets.
 */
#include "game/baskets/spawn_basket_system.h"

#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/tween/owned_tween.h"
#include "game/baskets/basket_ring.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/required_part.h"
#include "game/records/link_records.h"
#include "game/records/score_records.h"
#include "game/records/theme_slots.h"
#include "game/services/basket_number_color.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"

namespace game {

namespace {

using engine::EcsExtensionsUtilities;

// Out of sight in its pool until it drops in from just above its place: a drop from above the
// window would cross the score and the counters at the top of the screen.
constexpr float kDropHeight = 0.35f;
// With the drop itself this makes 0.8 seconds from the request's handling to the landing and its
// check.
constexpr float kDropDelaySeconds = 0.3f;
constexpr float kDropSeconds = 0.5f;

// After the delay the basket appears just above its place and drops into it; a landing asks for
// the check of similar baskets.
void DropIntoPlace(engine::Entity basket, const engine::Vector3& place) {
    engine::Transform& transform =
        RequiredPart(basket, &TransformLink::Transform, "TransformLink.Transform");
    const engine::Vector3 start = place + engine::Vector3(0.0f, kDropHeight, 0.0f);
    engine::Transform* target = &transform;
    // The tween begins from the fixed start instead of the transform's current position, which is
    // wherever the pool left the basket.
    engine::OwnedTween<engine::Vector3>(
        transform, [start] { return start; },
        [target](engine::Vector3 position) { target->SetPosition(position); }, place, kDropSeconds)
        .SetEase(engine::Ease::OutExpo)
        .SetDelay(kDropDelaySeconds)
        .OnComplete([basket] {
            // The request belongs to this game; a game ended meanwhile takes none.
            if (engine::World* world = basket.GetWorld()) {
                engine::WorldExtensions::NewEntityWith<CheckForSimilarBasketsRequest>(*world);
            }
        });
}

}  // namespace

// Keeps borrowed pointers only; Run and SpawnBasket rely on all of them being set.
void SpawnBasketSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _spawnBasketFilter = &injector.GetFilter<SpawnBasketRequest>();
    _staticData = &injector.Get<StaticDataProvider>();
    _basketField = &injector.Get<BasketField>();
    _pools = &injector.Get<Pools>();
    _settings = &injector.Get<SettingsProvider>();
}

void SpawnBasketSystem::Run() {
    const int maxBasketCount = _staticData->GameStaticData.MaxBasketCountInStack;
    for (auto entry : *_spawnBasketFilter) {
        // Taken as a copy, because the entity that holds the request is destroyed on the next line
        // and its stack index and number are needed to the end of the loop.
        const SpawnBasketRequest request = entry.Get<SpawnBasketRequest>();
        entry.GetEntity().Destroy();

        // The index of the top basket, negative for an empty stack.
        const int latest = _basketField->GetLatestIndexInStack(request.StackIndex);
        // Indices start at 0, so with a limit of 4 the stack is full once the latest is 3. The
        // request is then spent without a new basket.
        if (latest >= maxBasketCount - 1) {
            _basketField->GetBasket(request.StackIndex, latest).Replace(CloseStackBasketTag{});
            continue;
        }
        if (latest >= 0) {
            // The old top is prepared here as well as in ProcessGoalSystem, so a request that did
            // not come from a goal also leaves the covered basket closed. The ring moves in no
            // time, without an animation.
            const auto& top =
                EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(
                    _basketField->GetBasket(request.StackIndex, latest));
            BasketRing::Move(Required(top.Ring, "BasketReferencesComponent.Ring"),
                             BasketRing::kRaisedLocalY, 0.0f);
            Required(top.GoalZone, "BasketReferencesComponent.GoalZone").SetEnabled(false);
        }
        SpawnBasket(request.StackIndex, request.Number);
    }
}

// The order matters: the pool has to bind its object to the entity before the references and
// meshes can be read from it.
void SpawnBasketSystem::SpawnBasket(int stackIndex, int number) {
    const GameStaticData& data = _staticData->GameStaticData;
    const int stacks = data.StacksCount;
    const float distance = data.DistanceBetweenStacks;
    // Read before this basket is added, so it is the index of the one below, or -1 in an empty
    // stack.
    const auto latest = static_cast<float>(_basketField->GetLatestIndexInStack(stackIndex));

    const engine::Entity basket = _world->NewEntity();
    SetMesh(_pools->BasketPool.Take(basket));
    basket.Replace(BasketStackIndexComponent{stackIndex});
    basket.Replace(NumberComponent{number});

    const auto& references =
        EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(basket);
    // An empty basket shows no text rather than "0"; ProcessGoalSystem treats the same zero as a
    // basket to fill.
    Required(references.NumberLabel, "BasketReferencesComponent.NumberLabel")
        .SetText(number == 0 ? std::string() : std::to_string(number));
    // A pooled basket may come back with its ring raised, its goal zone off and its net hidden.
    BasketRing::Move(Required(references.Ring, "BasketReferencesComponent.Ring"),
                     BasketRing::kRestingLocalY, 0.0f);
    Required(references.GoalZone, "BasketReferencesComponent.GoalZone").SetEnabled(true);
    // The net may be missing, while the link that would hold it may not.
    if (engine::Cloth* net =
            EcsExtensionsUtilities::GetOrThrowException<BasketMeshesLink>(basket).NetCloth.Get()) {
        net->Object().SetActive(true);
    }

    // Centres the stacks about x = 0. The division is a whole one: three stacks stand at -d, 0 and
    // d, while four need the extra half step and stand at -1.5d, -0.5d, 0.5d and 1.5d.
    const float x = distance * static_cast<float>(stackIndex) -
                    distance * static_cast<float>(stacks / 2) +
                    (stacks % 2 == 0 ? distance / 2.0f : 0.0f);
    // Height and depth grow by one step per basket, counted from the one below: the first basket
    // lies a step under the origin, the second on it.
    const float z = data.ZDistanceBetweenBaskets * latest;
    DropIntoPlace(basket, {x, data.YDistanceBetweenBaskets * latest, z});
    // Done at once rather than on landing, so a second request for this stack in the same run
    // already sees the basket and takes the next place.
    _basketField->AddBasketToStack(basket, stackIndex);
}

// The shield and the ring come from separately stored themes, so the two may differ. Dressing
// happens on each spawn, so a reused basket takes the themes chosen now.
void SpawnBasketSystem::SetMesh(MonoEntity& monoEntity) {
    const ThemesLibrary& themes = _staticData->ThemesLibrary;
    RequiredComponent<BasketMeshesMonoLink>(monoEntity.Object())
        .SetMesh(themes[StoredThemeIndex(*_settings, ThemeSlot::BasketShield)].ShieldPrefab,
                 themes[StoredThemeIndex(*_settings, ThemeSlot::BasketRing)].CartPrefab);
    SetBasketNumberColor(monoEntity.Entity());
}

// The label's colour is derived from the current accent theme, not from the shield or ring theme
// chosen above.
void SpawnBasketSystem::SetBasketNumberColor(engine::Entity entity) {
    RequiredPart(entity, &BasketReferencesComponent::NumberLabel,
                 "BasketReferencesComponent.NumberLabel")
        .Color = BasketNumberColor(CurrentAccentColor(*_settings, _staticData->ThemesLibrary));
}

}  // namespace game
