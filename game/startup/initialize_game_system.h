#pragma once
// The in-game group's first system: starts a new game or asks for the saved one, binds the
// out-of-field zone, creates the score state, shows the drag hint and asks for the theme.

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/persistence/history_provider.h"
#include "game/persistence/save_provider.h"
#include "game/records/game_scene_context.h"
#include "game/records/static_data_provider.h"

namespace game {

class InitializeGameSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Init() override;

private:
    void CreateBallAndBaskets();
    void MakeConstraintMonoEntity();
    void SetScore();
    void ShowTutorialFinger();

    engine::World* _world = nullptr;
    StaticDataProvider* _staticDataProvider = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    SaveProvider* saveProvider = nullptr;
    HistoryProvider* _history = nullptr;
};

}  // namespace game
