#include "game/baskets/spawn_basket_system.h"

#include <stdexcept>
#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/type_name.h"
#include "engine/ecs/world_extensions.h"
#include "engine/tween/transform_tweens.h"
#include "game/baskets/basket_ring.h"
#include "game/frame/score_records.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/link_records.h"
#include "game/links/mono_entity.h"
#include "game/persistence/settings_provider.h"
#include "game/themes/basket_number_color.h"

namespace game {

namespace {

using engine::EcsExtensionsUtilities;
using engine::TransformTweens;

constexpr float kDropHeight = 20.0f;
constexpr float kDropDelaySeconds = 0.3f;
constexpr float kDropSeconds = 0.5f;

// A broken template fails with a message instead of a null dereference.
template <typename T>
T& Required(const engine::Ref<T>& reference, const char* what) {
    if (reference.IsNull()) {
        throw std::logic_error(std::string("SpawnBasketSystem: a basket has no ") + what);
    }
    return *reference;
}

template <typename T>
T& RequiredLink(const engine::SceneObject& object) {
    if (T* link = object.GetComponent<T>()) {
        return *link;
    }
    throw std::logic_error("SpawnBasketSystem: the basket object '" + object.Name() + "' has no " +
                           std::string(engine::TypeName<T>()));
}

}  // namespace

void SpawnBasketSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _spawnBasketFilter = &injector.GetFilter<SpawnBasketRequest>();
    _staticData = &injector.Get<StaticDataProvider>();
    _basketField = &injector.Get<BasketField>();
    _pools = &injector.Get<Pools>();
}

void SpawnBasketSystem::Run() {
    const int maxBasketCount = _staticData->GameStaticData.MaxBasketCountInStack;
    for (auto entry : *_spawnBasketFilter) {
        const SpawnBasketRequest request = entry.Get<SpawnBasketRequest>();
        entry.GetEntity().Destroy();

        const int latest = _basketField->GetLatestIndexInStack(request.StackIndex);
        if (latest >= maxBasketCount - 1) {
            _basketField->GetBasket(request.StackIndex, latest).Get<CloseStackBasketTag>();
            continue;
        }
        if (latest >= 0) {
            const auto& top =
                EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(
                    _basketField->GetBasket(request.StackIndex, latest));
            BasketRing::Move(Required(top.Ring, "Ring"), BasketRing::kRaisedLocalY, 0.0f);
            Required(top.GoalZone, "GoalZone").SetEnabled(false);
        }
        SpawnBasket(request.StackIndex, request.Number);
    }
}

void SpawnBasketSystem::SpawnBasket(int stackIndex, int number) {
    const GameStaticData& data = _staticData->GameStaticData;
    const int stacks = data.StacksCount;
    const float distance = data.DistanceBetweenStacks;
    const auto latest = static_cast<float>(_basketField->GetLatestIndexInStack(stackIndex));

    const engine::Entity basket = _world->NewEntity();
    SetMesh(_pools->BasketPool.Take(basket));
    basket.Replace(BasketStackIndexComponent{stackIndex});
    basket.Replace(NumberComponent{number});

    const auto& references =
        EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(basket);
    Required(references.NumberLabel, "NumberLabel")
        .SetText(number == 0 ? std::string() : std::to_string(number));
    // A pooled basket may come back with its ring raised, its goal zone off and its net hidden.
    BasketRing::Move(Required(references.Ring, "Ring"), BasketRing::kRestingLocalY, 0.0f);
    Required(references.GoalZone, "GoalZone").SetEnabled(true);
    if (engine::Cloth* net =
            EcsExtensionsUtilities::GetOrThrowException<BasketMeshesLink>(basket).NetCloth.Get()) {
        net->Object().SetActive(true);
    }

    const float x = distance * static_cast<float>(stackIndex) -
                    distance * static_cast<float>(stacks / 2) +
                    (stacks % 2 == 0 ? distance / 2.0f : 0.0f);
    const float z = data.ZDistanceBetweenBaskets * latest;
    engine::Transform& transform = Required(
        EcsExtensionsUtilities::GetOrThrowException<TransformLink>(basket).Transform, "transform");
    transform.SetPosition({x, kDropHeight, z});
    TransformTweens::Move(transform, {x, data.YDistanceBetweenBaskets * latest, z}, kDropSeconds)
        .SetEase(engine::Ease::OutExpo)
        .SetDelay(kDropDelaySeconds)
        .OnComplete([basket] {
            // The request belongs to this game; a game ended meanwhile takes none.
            if (engine::World* world = basket.GetWorld()) {
                engine::WorldExtensions::NewEntityWith<CheckForSimilarBasketsRequest>(*world);
            }
        });

    _basketField->AddBasketToStack(basket, stackIndex);
}

void SpawnBasketSystem::SetMesh(MonoEntity& monoEntity) {
    const ThemesLibrary& themes = _staticData->ThemesLibrary;
    RequiredLink<BasketMeshesMonoLink>(monoEntity.Object())
        .SetMesh(themes[SettingsProvider::BasketShieldTheme()].ShieldPrefab,
                 themes[SettingsProvider::BasketRingTheme()].CartPrefab);
    SetBasketNumberColor(monoEntity.Entity());
}

void SpawnBasketSystem::SetBasketNumberColor(engine::Entity entity) {
    Required(
        EcsExtensionsUtilities::GetOrThrowException<BasketReferencesComponent>(entity).NumberLabel,
        "NumberLabel")
        .Color = BasketNumberColor(CurrentAccentColor(_staticData->ThemesLibrary));
}

}  // namespace game
