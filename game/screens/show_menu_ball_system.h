#pragma once
// Turns the menu's preview ball slowly about its own up axis while the menu is shown.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/records/ball_records.h"

namespace game {

class ShowMenuBallSystem : public engine::System {
public:
    static constexpr float kDegreesPerSecond = 20.0f;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    engine::World* _world = nullptr;
    engine::Filter<MenuBallPreviewTag>* _menuBallPreviewFilter = nullptr;
};

}  // namespace game
