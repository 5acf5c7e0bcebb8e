#pragma once
// The basket's physics link: writes BasketReferencesComponent onto the bound entity and puts
// trackers on the deck, the ring and the goal zone that mark the balls touching them.

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/label.h"
#include "game/links/event_mono_link_base.h"

namespace game {

class BasketPhysicsEventsMonoLink : public EventMonoLinkBase {
public:
    // Adds TouchBasketDeckTag to a ball that hits the deck, with the board sound.
    class DeckCollisionTracker : public engine::Component {
    public:
        void OnCollisionEnter(const engine::Collision& collision) override;
    };

    // Adds TouchBasketRingTag to a ball that hits the ring, with the rim sound.
    class RingCollisionTracker : public engine::Component {
    public:
        void OnCollisionEnter(const engine::Collision& collision) override;
    };

    // Replaces the ball's GoalComponent with the basket whose goal zone it entered from above,
    // through the ring; ignores a ball that brushes it from the side or below, and a basket
    // whose entity is gone (merging away, parked). Throws std::logic_error when the nearest
    // MonoEntity above is bound to nothing or to a live entity that is no basket.
    class GoalZoneTriggerEnterTracker : public engine::Component {
    public:
        void OnTriggerEnter(engine::Collider& other) override;
    };

    engine::Ref<engine::Transform> deckCollider;
    engine::Ref<engine::Transform> ringCollider;
    engine::Ref<engine::Transform> goalZoneTrigger;
    engine::Ref<engine::Label> numberLabel;
    engine::Ref<engine::Transform> effectRing;

    void Make(engine::Entity entity) override;
};

}  // namespace game
