#pragma once
// Runs the continue offer after a finish by misses: a ring that empties in five seconds. Run
// out or declined, the game is over; accepted, an advert plays and the saved game resumes.

#include <memory>

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/tween/tween_handle.h"
#include "game/persistence/history_provider.h"
#include "game/persistence/save_provider.h"
#include "game/records/between_worlds_transferor.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"

namespace game {

class SettingsProvider;

class ProcessFinishTimerSystem : public engine::System {
public:
    static constexpr float kOfferSeconds = 5.0f;
    static constexpr int kMissThrowsAfterOffer = 3;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void RunTimer();
    void StopTimer();
    void Expire();
    void SetFill(float value);
    void CountGameOver();

    engine::Filter<RunFinishTimerRequest>* _runFilter = nullptr;
    engine::Filter<StopFinishTimerRequest>* _stopFilter = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    BetweenWorldsTransferor* _transferor = nullptr;
    SaveProvider* _saveProvider = nullptr;
    GameServices* _services = nullptr;
    HistoryProvider* _history = nullptr;
    SettingsProvider* _settings = nullptr;
    engine::TweenHandle _fillTween;
    // The countdown's completion reaches the system only while this lives.
    std::shared_ptr<ProcessFinishTimerSystem*> _self =
        std::make_shared<ProcessFinishTimerSystem*>(this);
};

}  // namespace game
