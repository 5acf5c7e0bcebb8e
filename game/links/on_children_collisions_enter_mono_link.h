#pragma once
// Writes OnCollisionEnterEvent onto the bound entity when a collision begins on its object or on
// any collider below it, at most once per frame, so a compound object reports one contact.

#include "engine/physics/collision.h"
#include "engine/scene/ref.h"
#include "game/links/event_mono_link_base.h"

namespace game {

class OnChildrenCollisionsEnterMonoLink : public EventMonoLinkBase {
public:
    // Forwards the collisions of the object it sits on to the owning link.
    class ChildCollisionTracker : public engine::Component {
    public:
        void SetMonoLink(OnChildrenCollisionsEnterMonoLink& monoLink);
        void OnCollisionEnter(const engine::Collision& collision) override;

    private:
        friend class OnChildrenCollisionsEnterMonoLink;

        engine::Ref<OnChildrenCollisionsEnterMonoLink> _monoLink;
    };

    void Make(engine::Entity entity) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void SendEvent(const engine::Collision& other);

protected:
    void LateUpdate() override { _isSended = false; }

private:
    bool _isSended = false;
};

}  // namespace game
