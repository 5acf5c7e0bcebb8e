#include "game/links/on_trigger_enter_entity_mono_link.h"

#include <algorithm>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/scene/scene_object.h"
#include "game/links/mono_entity.h"
#include "game/records/ball_records.h"
#include "game/records/flow_records.h"

namespace game {

namespace {

bool IsLiveBall(engine::Entity entity) {
    return engine::EcsExtensionsUtilities::NotNullAndAlive(entity) && entity.Has<BallTag>();
}

}  // namespace

void OnTriggerEnterEntityMonoLink::Make(engine::Entity entity) {
    // The balls of the game before are no concern of this one.
    _ballsInLine.clear();
    EventMonoLinkBase::Make(entity);
}

void OnTriggerEnterEntityMonoLink::OnTriggerEnter(engine::Collider& other) {
    const MonoEntity* otherMonoEntity = other.Object().GetComponent<MonoEntity>();
    const engine::Entity otherEntity =
        otherMonoEntity != nullptr ? otherMonoEntity->Entity() : engine::Entity();
    // A waiting report of a live ball is a miss still to be counted: it is never replaced. A
    // live ball entering after it waits its turn; anything else is dropped.
    const engine::Entity reported = ReportedBall();
    if (!reported.IsNull()) {
        if (IsLiveBall(otherEntity) && otherEntity != reported && !IsInLine(otherEntity)) {
            _ballsInLine.push_back(otherEntity);
        }
        return;
    }
    WriteEvent(OnTriggerEnterEntityEvent{_entity, otherEntity});
}

void OnTriggerEnterEntityMonoLink::LateUpdate() {
    if (_ballsInLine.empty()) {
        return;
    }
    if (!engine::EcsExtensionsUtilities::NotNullAndAlive(_entity)) {
        _ballsInLine.clear();
        return;
    }
    if (!ReportedBall().IsNull()) {
        return;
    }
    // Balls that went meanwhile (pooled, their game ended) have nothing left to count.
    std::erase_if(_ballsInLine, [](engine::Entity ball) { return !IsLiveBall(ball); });
    if (!_ballsInLine.empty()) {
        WriteEvent(OnTriggerEnterEntityEvent{_entity, _ballsInLine.front()});
        _ballsInLine.erase(_ballsInLine.begin());
    }
}

engine::Entity OnTriggerEnterEntityMonoLink::ReportedBall() const {
    if (!_entity.Has<OnTriggerEnterEntityEvent>()) {
        return {};
    }
    const engine::Entity reported = _entity.Get<OnTriggerEnterEntityEvent>().OtherEntity;
    return IsLiveBall(reported) ? reported : engine::Entity();
}

bool OnTriggerEnterEntityMonoLink::IsInLine(engine::Entity ball) const {
    return std::find(_ballsInLine.begin(), _ballsInLine.end(), ball) != _ballsInLine.end();
}

}  // namespace game
