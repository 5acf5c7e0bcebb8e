#pragma once
// Turns the ball in hand with the drag: its forward axis is where the throw will go.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "game/records/ball_records.h"
#include "game/records/flow_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class RotateBallSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    engine::Filter<BallInHandTag>* _ballInHandFilter = nullptr;
    engine::Filter<InputDataComponent>* _inputDataFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
};

}  // namespace game
