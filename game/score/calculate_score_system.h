#pragma once
// Adds the points of goals and merges to the score, one request a frame, and runs the timed
// multiplier that bonus goals grant: x2 or x3, extended by every further bonus goal.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/records/game_scene_context.h"
#include "game/records/score_records.h"

namespace game {

class CalculateScoreSystem : public engine::System {
public:
    static constexpr float kBonusAnimationSeconds = 0.2f;
    static constexpr float kPunchScale = 1.2f;
    static constexpr float kPunchSeconds = 0.1f;

    // Seconds a granted multiplier adds, by how many were granted before it in this streak.
    static float SecondsAdded(int updateTimes);

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void PerformAddMultiplier();
    void ProcessScoreMultiplierTime();
    void PerformScoreAddition();
    void ShowTimeLeft(float seconds);
    void ShowBonus(int multiplier);
    void HideBonus();

    engine::World* _world = nullptr;
    engine::Filter<ScoreComponent>* _scoreFilter = nullptr;
    engine::Filter<AddScoreRequest>* _addScoreFilter = nullptr;
    engine::Filter<ScoreMultiplierComponent>* _multiplierFilter = nullptr;
    GameSceneContext* _sceneContext = nullptr;
};

}  // namespace game
