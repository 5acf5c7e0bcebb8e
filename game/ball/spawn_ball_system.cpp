/*
 * Keeps two balls on hand: one to throw and a smaller one waiting beside it. The first
 * SpawnBallRequest turns the ball held by BetweenWorldsTransferor into the playable ball and
 * creates a waiting one; each later request moves the waiting ball to the throwing spot and
 * creates its successor. The NextBallTag tells these cases apart, and ReadyForThrowingBallTag
 * marks a ball that may be picked up. Both kinds of ball get their mesh, particles and net contact
 * through the same helpers.
 */
#include "game/ball/spawn_ball_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/world_extensions.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/required_part.h"
#include "game/records/link_records.h"
#include "game/records/theme_slots.h"
#include "game/services/settings_provider.h"
#include "game/services/stored_theme.h"
#include "game/ui/in_game.h"

namespace game {

namespace {

using engine::EcsExtensionsUtilities;
using engine::TransformTweens;

constexpr float kPreviewFlightSeconds = 0.3f;
constexpr float kPromotionSeconds = 0.5f;
constexpr float kNextBallDelaySeconds = 0.3f;
constexpr float kNextBallGrowSeconds = 0.3f;
constexpr float kNextBallScale = 0.5f;
// Balls go no higher than baskets do.
constexpr int kLargestExponent = std::bit_width(static_cast<unsigned>(kHighestNumber)) - 1;

engine::Label& BallNumberLabel(const GameSceneContext& sceneContext) {
    return Required(Required(sceneContext.Canvas.InGame, "CanvasContext.InGame").BallNumber,
                    "InGame.BallNumber");
}

engine::Label& NextBallNumberLabel(const GameSceneContext& sceneContext) {
    return Required(Required(sceneContext.Canvas.InGame, "CanvasContext.InGame").NextBallNumber,
                    "InGame.NextBallNumber");
}

engine::Transform& TransformOf(engine::Entity entity) {
    return RequiredPart(entity, &TransformLink::Transform, "TransformLink.Transform");
}

engine::Collider& ColliderOf(engine::Entity entity) {
    return RequiredPart(entity, &ColliderLink::Collider, "ColliderLink.Collider");
}

engine::ParticleSystem* InstantiateParticles(const engine::PrefabPtr& prefab,
                                             engine::Transform& parent) {
    // Checked before the dereference below, so a prefab left unset fails with an exception that
    // names it.
    if (prefab == nullptr) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'prefab')");
    }
    return parent.GetScene().Instantiate(*prefab, parent).GetComponent<engine::ParticleSystem>();
}

}  // namespace

void SpawnBallSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _spawnBallFilter = &injector.GetFilter<SpawnBallRequest>();
    _basketFilter = &injector.GetFilter<BasketTag>();
    _nextBallFilter = &injector.GetFilter<NextBallTag>();
    _numberBasketFilter = &injector.GetFilter<NumberComponent, BasketTag>();
    _staticData = &injector.Get<StaticDataProvider>();
    _transferor = &injector.Get<BetweenWorldsTransferor>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _pools = &injector.Get<Pools>();
    _settings = &injector.Get<SettingsProvider>();
}

void SpawnBallSystem::Run() {
    const GameStaticData& staticData = _staticData->GameStaticData;
    const engine::Vector3 nextBallPosition =
        staticData.DefaultBallSpawnPosition + staticData.SecondBallOffset;
    for (engine::Entity request : *_spawnBallFilter) {
        int ballNumber = kDefaultBallNumber;
        int nextBallNumber = kRandomNextBallNumber;
        // Both numbers are copied out before the request entity is destroyed. They matter only for
        // the first pair: a later request promotes a ball that already has its number and draws a
        // random one for its successor.
        if (SpecifiedBallNumbersComponent specified;
            engine::WorldExtensions::TryGet(request, specified)) {
            ballNumber = specified.BallNumber;
            nextBallNumber = specified.NextBallNumber;
        }
        request.Destroy();

        if (_nextBallFilter->IsEmpty()) {
            SetPreviewBallToGame(ballNumber);
            SpawnNextBall(nextBallPosition, nextBallNumber);
            BallNumberLabel(*_sceneContext).SetText(std::to_string(ballNumber));
            // The first ball's spawn settles the pair; later requests wait for the next run.
            return;
        }

        const engine::Entity ball = _nextBallFilter->First();
        engine::Transform& transform = TransformOf(ball);
        // The sequence outlives this call, so its callback captures the entity by value and
        // nothing from this loop or system.
        engine::TweenManager::Of(transform.GetScene())
            .CreateSequence()
            .Append(TransformTweens::Scale(transform, 1.0f, kPromotionSeconds))
            .Join(TransformTweens::Move(transform, staticData.DefaultBallSpawnPosition,
                                        kPromotionSeconds))
            .OnComplete([ball] {
                // The game may have ended while the ball moved.
                if (!EcsExtensionsUtilities::NotNullAndAlive(ball)) {
                    return;
                }
                // Only now can the ball be picked up, so a touch during the half second of travel
                // does not catch it on the way.
                ball.Del<NextBallTag>();
                ball.Replace(ReadyForThrowingBallTag{});
                // SpawnNextBall switched the collider off for as long as the ball was waiting.
                ColliderOf(ball).SetEnabled(true);
                engine::WorldExtensions::NewEntityWith<CheckParticlesRequest>(*ball.GetWorld());
            });
        // The label changes as the move begins, not when the ball arrives, and shows the number
        // given to the ball when it was spawned.
        BallNumberLabel(*_sceneContext)
            .SetText(std::to_string(
                EcsExtensionsUtilities::GetOrThrowException<NumberComponent>(ball).Number));
        SpawnNextBall(nextBallPosition, kRandomNextBallNumber);
    }
}

void SpawnBallSystem::SetPreviewBallToGame(int ballNumber) {
    MonoEntity& monoEntity = Required(_transferor->Ball, "BetweenWorldsTransferor.Ball");
    // The object is kept and bound to a new entity, so an entity still alive from its earlier use
    // must go first.
    if (EcsExtensionsUtilities::NotNullAndAlive(monoEntity.Entity())) {
        monoEntity.Entity().Destroy();
    }
    const engine::Entity ball = _world->NewEntity();
    // Binding comes before the calls below: they look up the transform and collider through links
    // on the entity.
    monoEntity.Make(ball);
    SetMesh(monoEntity);

    ColliderOf(ball).SetEnabled(true);
    engine::Transform& transform = TransformOf(ball);
    engine::TweenManager::Of(transform.GetScene())
        .CreateSequence()
        .Append(TransformTweens::Move(
            transform, _staticData->GameStaticData.DefaultBallSpawnPosition, kPreviewFlightSeconds))
        .Join(TransformTweens::Rotate(transform, engine::IdentityRotation(), kPreviewFlightSeconds))
        .Join(TransformTweens::Scale(transform, 1.0f, kPreviewFlightSeconds)
                  .SetEase(engine::Ease::OutQuint));
    SetBallToBasketNets(ball);

    ball.Replace(NumberComponent{ballNumber});
    // Tagged while the flight to the spot has only begun, so the player need not wait for it. A
    // pickup in those 0.3 seconds is why HandleBallTouchSystem stops the ball's tweens.
    ball.Replace(ReadyForThrowingBallTag{});
}

void SpawnBallSystem::SpawnNextBall(const engine::Vector3& position, int specifiedBallNumber) {
    const engine::Entity ball = _world->NewEntity();
    SetMesh(_pools->BallPool.Take(ball));

    engine::Transform& transform = TransformOf(ball);
    transform.SetPosition(position);
    // Starts invisible. Growth begins after 0.3 seconds and ends at 0.6, at half size; on a
    // promotion the previous ball, which takes 0.5 seconds, is thus well on its way before this
    // one shows.
    transform.SetLocalScale(engine::Vector3(0.0f));
    TransformTweens::Scale(transform, kNextBallScale, kNextBallGrowSeconds)
        .SetEase(engine::Ease::OutQuint)
        .SetDelay(kNextBallDelaySeconds);
    SetBallToBasketNets(ball);

    // A negative argument asks for a draw; zero and above are used as given.
    const int number = specifiedBallNumber >= 0 ? specifiedBallNumber : GetRandomNumber();
    ball.Replace(NumberComponent{number});
    ball.Replace(NextBallTag{});
    // A waiting ball must not touch anything; its collider comes on when its promotion ends.
    ColliderOf(ball).SetEnabled(false);
    NextBallNumberLabel(*_sceneContext).SetText(std::to_string(number));
}

void SpawnBallSystem::SetMesh(MonoEntity& monoEntity) {
    const PrefabsLibrary& prefabs = _staticData->PrefabsLibrary;
    auto& meshLink = RequiredComponent<BallMeshMonoLink>(monoEntity.Object());
    // The theme's ball prefab is looked up at each spawn, so a changed theme shows from the next
    // ball on.
    meshLink.SetMesh(
        _staticData->ThemesLibrary[StoredThemeIndex(*_settings, ThemeSlot::Ball)].BallPrefab);
    engine::Transform& parent = meshLink.GetTransform();
    // The particles are children of the mesh link's transform and so follow the ball; the link on
    // the entity lets other systems reach them.
    monoEntity.Entity().Replace(
        BallParticlesLink{InstantiateParticles(prefabs.FireParticles, parent),
                          InstantiateParticles(prefabs.SmokeParticles, parent)});
}

int SpawnBallSystem::GetRandomNumber() {
    // Starting from 2 keeps the logarithm at 1 or more, so with no numbered baskets the draw can
    // only give 2.
    int largest = 2;
    for (auto entry : *_numberBasketFilter) {
        largest = std::max(largest, entry.Get<NumberComponent>().Number);
    }
    // Going through float lifts a logarithm a hair below a whole number up to it before the cast
    // cuts off the fraction. A largest number of 64 gives 6, and 100 also gives 6.
    const auto exponent =
        static_cast<int>(static_cast<float>(std::log2(static_cast<double>(largest))));
    // The + 1 counts on Range leaving out its upper end. With a largest basket of 64, and a cap no
    // lower than 6, the exponent runs from 1 to 6 and the ball from 2 to 64, each power of two
    // equally likely if Range is uniform.
    const int drawn = engine::Random::Shared().Range(1, std::min(exponent, kLargestExponent) + 1);
    return 1 << drawn;
}

void SpawnBallSystem::SetBallToBasketNets(engine::Entity ballEntity) {
    // The cast gives null for a collider that is not a sphere, and the nets then receive an empty
    // reference.
    const engine::Ref<engine::SphereCollider> sphere = dynamic_cast<engine::SphereCollider*>(
        EcsExtensionsUtilities::GetOrThrowException<ColliderLink>(ballEntity).Collider.Get());
    for (engine::Entity basket : *_basketFilter) {
        const auto& meshes = EcsExtensionsUtilities::GetOrThrowException<BasketMeshesLink>(basket);
        // Baskets without a net are passed over. Only baskets that exist at this moment are
        // reached.
        if (engine::Cloth* net = meshes.NetCloth.Get()) {
            // This is a copy: the change takes effect only through SetSphereColliders, and pairs
            // after the first go back as they were.
            std::vector<engine::ClothSphereColliderPair> pairs = net->GetSphereColliders();
            // Nets are authored with at least one pair; an empty array is a broken template.
            pairs.at(0) = {sphere, nullptr};
            net->SetSphereColliders(std::move(pairs));
        }
    }
}

}  // namespace game
