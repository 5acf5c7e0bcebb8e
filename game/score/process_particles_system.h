#pragma once
// Sets the ready ball smoking, then burning, while a streak of clean goals runs, and stops
// both when the multiplier runs out.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "game/records/ball_records.h"
#include "game/records/score_records.h"

namespace game {

class ProcessParticlesSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void ProcessParticles();

    engine::Filter<CheckParticlesRequest>* _particlesShowingModeFilter = nullptr;
    engine::Filter<ScoreMultiplierComponent>* _scoreMultiplierFilter = nullptr;
    engine::Filter<ReadyForThrowingBallTag>* _readyForThrowingBallFilter = nullptr;
};

}  // namespace game
