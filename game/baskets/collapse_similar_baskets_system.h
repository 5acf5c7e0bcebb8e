#pragma once
// Looks the field over after every change of a stack: two equal top baskets merge (the top
// one flies into the one below, which doubles, and merges chain); otherwise each top basket is
// opened for goals, or closed for good when its stack is full.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/scene/ref.h"
#include "game/links/pools.h"
#include "game/persistence/history_provider.h"
#include "game/records/basket_field.h"
#include "game/records/basket_records.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"
#include "game/records/score_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class SoundEffects;

class CollapseSimilarBasketsSystem : public engine::System {
public:
    static constexpr float kMergeSeconds = 1.0f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 1.0f;
    static constexpr float kCloseDelaySeconds = 0.2f;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    // What the landing of a merge needs; every part outlives the in-game world or is checked.
    struct Merge {
        engine::Ref<MonoEntity> First;
        engine::Entity Second;
        engine::Entity HighNumber;
        game::Pools* BasketPools;
        engine::Ref<GameSceneContext> SceneContext;
        GameServices* Services;
        HistoryProvider* History;
        int ProgressCapacity;
        SoundEffects* Sounds;
        int Chain;
    };

    void CheckForSimilarBaskets();
    void CollapseBaskets(engine::Entity first, engine::Entity second, int stackIndex);
    static void OpenBasketRing(engine::Entity entity);
    static void CloseBasketRing(engine::Entity entity);
    void DestroyBasket(engine::Entity entity, int stackIndex);
    static void CompleteMerge(const Merge& merge);
    static void IncreaseBasketNumber(const Merge& merge);

    engine::World* _world = nullptr;
    engine::Filter<CheckForSimilarBasketsRequest>* _checkFilter = nullptr;
    engine::Filter<HighNumberInGameComponent>* _highNumberFilter = nullptr;
    engine::Filter<GameFinishedTag>* _finishedFilter = nullptr;
    StaticDataProvider* _staticData = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    BasketField* _basketField = nullptr;
    Pools* _pools = nullptr;
    GameServices* _services = nullptr;
    HistoryProvider* _history = nullptr;
    SoundEffects* _sounds = nullptr;
};

}  // namespace game
