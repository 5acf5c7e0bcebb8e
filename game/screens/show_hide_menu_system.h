#pragma once
// Shows the menu (ending the game in progress) and hides it (starting a game), and brings the
// preview ball into the middle of the screen while the menu is up.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/tween/tween_handle.h"
#include "game/links/pools.h"
#include "game/persistence/save_provider.h"
#include "game/records/ball_records.h"
#include "game/records/between_worlds_transferor.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class GameFlow;
class MonoEntity;

class ShowHideMenuSystem : public engine::System {
public:
    // The preview ball's fly-in: from this far below its resting place, for this long.
    static constexpr float kFlyInDrop = 10.0f;
    static constexpr float kFlyInSeconds = 1.0f;

    void Inject(const engine::Injector& injector) override;
    // Asks for the menu, so the first frame shows it.
    void Init() override;
    // One show request, then one hide request, per run.
    void Run() override;

private:
    void Show();
    void Hide();
    void ShowMenuBall();
    void SetMesh(MonoEntity& monoEntity);

    engine::World* _world = nullptr;
    engine::Filter<ShowMenuRequest>* _showMenuFilter = nullptr;
    engine::Filter<HideMenuRequest>* _hideMenuFilter = nullptr;
    engine::Filter<MenuBallPreviewTag>* _previewBallFilter = nullptr;
    StaticDataProvider* _staticDataProvider = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    BetweenWorldsTransferor* _transferor = nullptr;
    SaveProvider* _saveProvider = nullptr;
    GameFlow* _flow = nullptr;
    Pools* _pools = nullptr;
    SettingsProvider* _settings = nullptr;
    engine::TweenHandle _sequence;
};

}  // namespace game
