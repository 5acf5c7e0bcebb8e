#include "game/links/basket_physics_events_mono_link.h"

#include <stdexcept>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "game/links/mono_entity.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/services/sound_effects.h"

namespace game {
namespace {

// The live ball entity of the other side, or the null entity when it is not a ball.
engine::Entity BallEntityOf(const engine::Collider* other) {
    if (other == nullptr) {
        return {};
    }
    const engine::SceneObject& object = other->Object();
    const int ballLayer = object.GetScene().GetLayers().IndexOf("Ball");
    // A negative index means the scene has no "Ball" layer, and then nothing counts as a ball.
    if (ballLayer < 0 || object.Layer() != ballLayer) {
        return {};
    }
    // The lookup stays on the collider's own object, so a collider on a child of the ball would
    // not be recognised.
    const MonoEntity* monoEntity = object.GetComponent<MonoEntity>();
    if (monoEntity == nullptr) {
        return {};
    }
    const engine::Entity entity = monoEntity->Entity();
    if (!engine::EcsExtensionsUtilities::NotNullAndAlive(entity) || !entity.Has<BallTag>()) {
        return {};
    }
    return entity;
}

// The goal zone hangs inside the net, just below the ring: a ball that comes down through the
// ring touches it with its centre still above the zone's top, while one passing under the hoop
// (or rising into the net from below) brushes its side or its bottom.
bool CameFromAbove(const engine::Collider& ball, const engine::SceneObject& zone) {
    const auto* box = zone.GetComponent<engine::BoxCollider>();
    const engine::Vector3 top =
        box != nullptr ? box->Center() + engine::Vector3(0.0f, box->Size().y / 2.0f, 0.0f)
                       : engine::Vector3(0.0f);
    return ball.GetTransform().Position().y > zone.GetTransform().TransformPoint(top).y;
}

// Pooled baskets are bound again and again; one tracker of each kind per object is enough.
template <typename Tracker>
void AddTracker(const engine::Ref<engine::Transform>& target) {
    if (engine::Transform* transform = target.Get()) {
        engine::SceneObject& object = transform->Object();
        if (object.GetComponent<Tracker>() == nullptr) {
            object.AddComponent<Tracker>();
        }
    }
}

// A scene without sound effects plays none.
void PlaySound(const engine::Component& source, SoundId id) {
    if (auto* sounds = source.GetScene().GetService<SoundEffects>()) {
        sounds->Play(id);
    }
}

}  // namespace

void BasketPhysicsEventsMonoLink::DeckCollisionTracker::OnCollisionEnter(
    const engine::Collision& collision) {
    const engine::Entity ball = BallEntityOf(collision.OtherCollider);
    if (!ball.IsNull()) {
        ball.Replace(TouchBasketDeckTag{});
        PlaySound(*this, SoundId::Board);
    }
}

void BasketPhysicsEventsMonoLink::RingCollisionTracker::OnCollisionEnter(
    const engine::Collision& collision) {
    const engine::Entity ball = BallEntityOf(collision.OtherCollider);
    if (!ball.IsNull()) {
        ball.Replace(TouchBasketRingTag{});
        PlaySound(*this, SoundId::Rim);
    }
}

void BasketPhysicsEventsMonoLink::GoalZoneTriggerEnterTracker::OnTriggerEnter(
    engine::Collider& other) {
    const engine::Entity ball = BallEntityOf(&other);
    if (ball.IsNull()) {
        return;
    }
    const MonoEntity* basket = Object().GetComponentInParent<MonoEntity>();
    const engine::Entity basketEntity = basket != nullptr ? basket->Entity() : engine::Entity();
    // A basket that merges away, or waits in its pool, stands for no one: nothing to count.
    if (basket != nullptr && !basketEntity.IsNull() && !basketEntity.IsAlive()) {
        return;
    }
    if (!basketEntity.Has<BasketTag>()) {
        throw std::logic_error("The goal zone '" + Object().Name() + "' is not part of a basket");
    }
    if (CameFromAbove(other, Object())) {
        ball.Replace(GoalComponent{basketEntity});
    }
}

void BasketPhysicsEventsMonoLink::Make(engine::Entity entity) {
    EventMonoLinkBase::Make(entity);
    engine::Transform* goalZone = goalZoneTrigger.Get();
    // An unset goal zone is tolerated: the record gets a null collider and AddTracker skips it, so
    // the basket binds but reports no goals.
    entity.Replace(BasketReferencesComponent{
        deckCollider, ringCollider,
        goalZone != nullptr ? goalZone->Object().GetComponent<engine::Collider>() : nullptr,
        numberLabel, effectRing});
    AddTracker<DeckCollisionTracker>(deckCollider);
    AddTracker<RingCollisionTracker>(ringCollider);
    AddTracker<GoalZoneTriggerEnterTracker>(goalZoneTrigger);
}

}  // namespace game
