#pragma once
// Counts the balls that fall into the out-of-field zone against the stored miss throws, marks
// where each left the screen, refills the stock on a timer up to 10, and asks for the end of
// the game when none are left.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/links/pools.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"
#include "game/records/score_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class SoundEffects;

class Vibrator;

class ProcessMissThrowsSystem : public engine::System {
public:
    static constexpr int kMaxMissThrows = 10;
    static constexpr float kFirstRefillSeconds = 50.0f;
    static constexpr float kBallReleaseSeconds = 5.0f;
    static constexpr float kCrossMinX = 100.0f;
    static constexpr float kCrossMaxX = 880.0f;
    static constexpr float kCrossGrowSeconds = 0.3f;
    static constexpr float kCrossShowSeconds = 1.0f;
    static constexpr float kCrossShrinkSeconds = 0.2f;

    void Inject(const engine::Injector& injector) override;
    void Init() override;
    void Run() override;

private:
    void SetMissThrows(int count);
    void ShowCross(engine::Entity ballEntity);
    void DestroyBallAndSpawnNew(engine::Entity ballEntity);
    void ProcessTimer();

    engine::World* _world = nullptr;
    engine::Filter<MissThrowsComponent>* _missThrowsFilter = nullptr;
    engine::Filter<OnTriggerEnterEntityEvent, ConstraintTag>* _constraintFilter = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    StaticDataProvider* _staticData = nullptr;
    Pools* _pools = nullptr;
    GameServices* _services = nullptr;
    Vibrator* _vibrator = nullptr;
    SoundEffects* _sounds = nullptr;
    SettingsProvider* _settings = nullptr;
    float _timer = kFirstRefillSeconds;
};

}  // namespace game
