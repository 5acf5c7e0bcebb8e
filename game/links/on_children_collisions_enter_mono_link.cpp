/*
 * Funnels collisions from the link's own object and from trackers on the colliders below it into
 * SendEvent. The first one to reach a live entity writes the event and sets a flag; later ones are
 * dropped until LateUpdate clears it.
 */
#include "game/links/on_children_collisions_enter_mono_link.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/records/link_records.h"

namespace game {

void OnChildrenCollisionsEnterMonoLink::ChildCollisionTracker::SetMonoLink(
    OnChildrenCollisionsEnterMonoLink& monoLink) {
    _monoLink = &monoLink;
}

void OnChildrenCollisionsEnterMonoLink::ChildCollisionTracker::OnCollisionEnter(
    const engine::Collision& collision) {
    // A tracker can outlive its link; the Ref then reads null and the collision is ignored.
    if (OnChildrenCollisionsEnterMonoLink* monoLink = _monoLink.Get()) {
        monoLink->SendEvent(collision);
    }
}

void OnChildrenCollisionsEnterMonoLink::Make(engine::Entity entity) {
    EventMonoLinkBase::Make(entity);
    for (engine::Collider* collider : Object().GetComponentsInChildren<engine::Collider>()) {
        engine::SceneObject& target = collider->Object();
        // A pooled object is bound again and again; one tracker per object and link is enough.
        bool tracked = false;
        for (ChildCollisionTracker* tracker : target.GetComponents<ChildCollisionTracker>()) {
            // Compares the owner too, since a tracker serving another link does not report to this
            // one.
            tracked = tracked || tracker->_monoLink.Get() == this;
        }
        if (!tracked) {
            target.AddComponent<ChildCollisionTracker>().SetMonoLink(*this);
        }
    }
}

void OnChildrenCollisionsEnterMonoLink::OnCollisionEnter(const engine::Collision& collision) {
    SendEvent(collision);
}

void OnChildrenCollisionsEnterMonoLink::SendEvent(const engine::Collision& other) {
    if (_isSended || !engine::EcsExtensionsUtilities::NotNullAndAlive(_entity)) {
        return;
    }
    // Names the link's own object even when a child was hit. The flag is set only after a write,
    // so a collision without a live entity does not use up the frame's report.
    _entity.Replace(OnCollisionEnterEvent{other.OtherCollider, other.Impulse, &Object()});
    _isSended = true;
}

}  // namespace game
