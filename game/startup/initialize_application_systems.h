#pragma once
// The application group's first system: applies the stored settings to the menu, seeds the
// missing ones, fills the pools with dressed balls and baskets and asks for the whole theme.

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/links/mono_entity.h"
#include "game/links/pools.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class InitializeApplicationSystems : public engine::System {
public:
    // How many balls the pool holds from the start.
    static constexpr int kPooledBallsCount = 10;

    void Inject(const engine::Injector& injector) override;
    void Init() override;

private:
    void LoadStoredSettings();
    void FillPools();
    void SetProgressCapacity();
    void SetBallMesh(MonoEntity& monoEntity);
    void SetBasketMeshes(MonoEntity& monoEntity);
    void SetBasketNumberColor(engine::Entity entity);
    MonoEntity& MakeParked(const engine::PrefabPtr& prefab);

    engine::World* _world = nullptr;
    StaticDataProvider* _staticDataProvider = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    Pools* _pools = nullptr;
    GameServices* _services = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
