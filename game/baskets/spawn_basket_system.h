#pragma once
// Makes every basket of the field from its request: takes it from the pool, dresses it with the
// basket themes, drops it into its stack, and closes a stack that is already full.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "game/links/pools.h"
#include "game/records/basket_field.h"
#include "game/records/basket_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class MonoEntity;

class SpawnBasketSystem : public engine::System {
public:
    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    void SpawnBasket(int stackIndex, int number);
    void SetMesh(MonoEntity& monoEntity);
    void SetBasketNumberColor(engine::Entity entity);

    engine::World* _world = nullptr;
    engine::Filter<SpawnBasketRequest>* _spawnBasketFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    BasketField* _basketField = nullptr;
    Pools* _pools = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
