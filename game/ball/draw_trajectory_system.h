#pragma once
// Previews where the ball in hand would fly if let go now: the closed-form flight from the
// launch values the throw will use, handed point by point to the scene's trajectory drawer. The
// preview ends where it comes down through the height of the open ring it is nearest to, and
// the drawer marks that spot.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "game/records/ball_records.h"
#include "game/records/basket_field.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

class DrawTrajectorySystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Init() override;
    void Run() override;

private:
    void RunWhenBallInHandIsNotEmpty();
    // When the flight comes down through the height of an open top's ring, the seconds to the
    // crossing nearest to its ring.
    std::optional<float> RingCrossingSeconds(const engine::Vector3& ball,
                                             const engine::Vector3& forward, float speed,
                                             const engine::Vector3& gravity) const;

    engine::Filter<BallInHandTag>* _ballInHandFilter = nullptr;
    engine::Filter<InputDataComponent>* _inputDataFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    BasketField* _basketField = nullptr;
    std::vector<engine::Vector3> _points;
};

}  // namespace game
