#pragma once
// The dark (flashlight) display mode: stores the flag, fades the camera's clear colour and the
// vignette to the asset set it selects, and asks theme application for the colours and the
// background of that set.

#include "engine/core/color.h"
#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class SwitchFlashlightSystem : public engine::System {
public:
    static constexpr float kFadeSeconds = 0.2f;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void SetCameraBackgroundColor(const engine::Color& color);
    void SetVignetteColor(const engine::Color& color);
    void SetTextColor();

    engine::World* _world = nullptr;
    engine::Filter<SwitchFlashlightRequest>* _switchFlashlightFilter = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    StaticDataProvider* _staticDataProvider = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
