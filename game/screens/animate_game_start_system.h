#pragma once
// The in-game group's last system: puts the themed brake line under its scene parent and
// slides it into view at the start of every game.

#include "engine/ecs/system.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class AnimateGameStartSystem : public engine::System {
public:
    // Where the brake line's parent rests while a game runs, and how long it takes to get there.
    static constexpr float kBrakeLineY = -11.0f;
    static constexpr float kBrakeLineSeconds = 1.0f;

    void Inject(const engine::Injector& injector) override;
    void Init() override;

private:
    void AnimateBrakeLine();

    GameSceneContext* _sceneContext = nullptr;
    StaticDataProvider* _staticDataProvider = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
