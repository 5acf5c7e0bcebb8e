#pragma once
// Previews where the ball in hand would fly if let go now: the closed-form flight from the
// launch values the throw will use, handed point by point to the scene's trajectory drawer.

#include <vector>

#include "engine/core/math.h"
#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "game/frame/ball_records.h"
#include "game/frame/flow_records.h"
#include "game/frame/game_scene_context.h"
#include "game/frame/static_data_provider.h"

namespace game {

class DrawTrajectorySystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Init() override;
    void Run() override;

private:
    void RunWhenBallInHandIsNotEmpty();

    engine::Filter<BallInHandTag>* _ballInHandFilter = nullptr;
    engine::Filter<InputDataComponent>* _inputDataFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    std::vector<engine::Vector3> _points;
};

}  // namespace game
