#pragma once
// Replaces OnTriggerEnterEntityEvent on the bound entity whenever a collider enters its object's
// trigger, naming the entity of the entering object (or the null entity). A waiting report of a
// live ball is never replaced: other live balls that enter meanwhile wait in line and are
// reported one at a time, each once the one before has been taken off the entity.

#include <vector>

#include "engine/physics/collider.h"
#include "game/links/event_mono_link_base.h"

namespace game {

class OnTriggerEnterEntityMonoLink : public EventMonoLinkBase {
public:
    void Make(engine::Entity entity) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // After the systems have run: reports the next ball in line if the last report was taken.
    void LateUpdate() override;

private:
    // The live ball the entity's waiting report names, or the null entity.
    engine::Entity ReportedBall() const;
    bool IsInLine(engine::Entity ball) const;

    std::vector<engine::Entity> _ballsInLine;
};

}  // namespace game
