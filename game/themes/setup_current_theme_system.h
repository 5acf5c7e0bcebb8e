#pragma once
// Puts the looks chosen in the six theme slots onto the scene: ball and basket models, the
// colours of the user interface, the background, the brake line and the trajectory drawer. It
// reads the slots and the dark-mode flag when it applies them and decides nothing itself.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "game/records/ball_records.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"
#include "game/records/theme_slots.h"

namespace game {

class SettingsProvider;

class SetupCurrentThemeSystem : public engine::System {
public:
    static constexpr float kBackgroundFadeSeconds = 0.2f;

    void Inject(const engine::Injector& injector) override;
    // Every request of the frame, in creation order, each applied in full before the next.
    void Run() override;

private:
    void ResolveThemeSetup(SetupThemeMode mode);
    void SetBalls();
    void SetBaskets();
    void SetColors();
    void SetAccentColors();
    void SetBackground();
    void SetBrakeLine();
    void SetTrajectory();

    ThemeAssets Assets(ThemeSlot slot) const;

    engine::Filter<SetupCurrentThemeRequest>* _setupRequestFilter = nullptr;
    engine::Filter<BallTag>* _ballsFilter = nullptr;
    engine::Filter<BasketTag>* _basketsFilter = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    StaticDataProvider* _staticDataProvider = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
