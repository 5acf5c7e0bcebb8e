/*
 * Lets go of the held ball when a touch-up event arrives: the tags that mark it as held come off,
 * its rigidbody turns dynamic and takes one impulse and one torque, and the nets get its collider.
 * The launch strength comes from ThrowModel, fed with the drag magnitude kept in
 * InputDataComponent. The throw ends with a SpawnBallRequest entity, the haptic, sound and screen
 * effects, and a higher throw count when a tally exists.
 */
#include "game/ball/throw_ball_system.h"

#include <vector>
#include "engine/ecs/world_extensions.h"

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/cloth.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/ball/throw_model.h"
#include "game/links/required_part.h"
#include "game/records/link_records.h"
#include "game/services/sound_effects.h"
#include "game/services/vibrator.h"
#include "game/ui/ball_effect.h"

namespace game {

void ThrowBallSystem::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _touchUpFilter = &injector.GetFilter<TouchUpEvent>();
    _ballInHandFilter = &injector.GetFilter<BallInHandTag>();
    _inputDataFilter = &injector.GetFilter<InputDataComponent>();
    _basketFilter = &injector.GetFilter<BasketTag>();
    _staticData = &injector.Get<StaticDataProvider>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _services = &injector.Get<GameServices>();
    _vibrator = &injector.Get<Vibrator>();
    _sounds = &injector.Get<SoundEffects>();
}

void ThrowBallSystem::Run() {
    if (_touchUpFilter->IsEmpty() || _ballInHandFilter->IsEmpty()) {
        return;
    }
    const engine::Entity ball = _ballInHandFilter->First();
    // Without this tag the ball no longer counts as held, so a later touch-up cannot throw it a
    // second time.
    ball.Del<BallInHandTag>();
    ball.Del<ReadyForThrowingBallTag>();

    engine::Rigidbody& body =
        RequiredPart(ball, &RigidbodyLink::Rigidbody, "RigidbodyLink.Rigidbody");
    const engine::Transform& transform =
        RequiredPart(ball, &TransformLink::Transform, "TransformLink.Transform");
    const float magnitude =
        _inputDataFilter->First().Get<InputDataComponent>().TouchToBallMagnitude;
    // This comes before the impulses because a kinematic body does not respond to them.
    body.SetIsKinematic(false);
    // A multiplier of 5 and a magnitude of 2400 give an impulse of 5 / 1000 * 2400 = 12 along the
    // ball's forward axis.
    body.AddImpulse(
        transform.Forward() *
        ThrowModel::LaunchSpeed(_staticData->GameStaticData.ThrowForceMultiplier, magnitude));
    body.AddTorqueImpulse(engine::kRight * kTorque);

    SetBallToBasketNets(ball);

    engine::WorldExtensions::NewEntityWith<SpawnBallRequest>(*_world);
    _vibrator->Haptic(engine::HapticType::SoftImpact);
    _sounds->Play(SoundId::Throw);
    Required(_sceneContext->BallEffect, "GameSceneContext.BallEffect").Show();
    if (_services->Tally != nullptr) {
        ++_services->Tally->Throws;
    }
}

void ThrowBallSystem::SetBallToBasketNets(engine::Entity ball) {
    const engine::Ref<engine::SphereCollider> sphere = dynamic_cast<engine::SphereCollider*>(
        engine::EcsExtensionsUtilities::GetOrThrowException<ColliderLink>(ball).Collider.Get());
    for (engine::Entity basket : *_basketFilter) {
        const auto& meshes =
            engine::EcsExtensionsUtilities::GetOrThrowException<BasketMeshesLink>(basket);
        engine::Cloth* net = meshes.NetCloth.Get();
        // Index 1 exists only from two pairs upwards, so a net with fewer is left as it is.
        if (net == nullptr || net->GetSphereColliders().size() <= kFlightNetPair) {
            continue;
        }
        // The pairs are changed in a copy and set as a whole; the others keep their colliders, and
        // the ball of the previous throw is overwritten.
        std::vector<engine::ClothSphereColliderPair> pairs = net->GetSphereColliders();
        pairs[kFlightNetPair] = {sphere, nullptr};
        net->SetSphereColliders(std::move(pairs));
    }
}

}  // namespace game
