#pragma once
// The entry behaviour: owns the application world for the whole run and an in-game world per
// game, with their systems groups, and runs both every frame (application first). A failure of
// the start (the application systems' init, the first frame) is fatal; any later one ends only
// the run of its group.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ecs/systems.h"
#include "engine/ecs/world.h"
#include "engine/scene/component.h"
#include "game/links/pools.h"
#include "game/links/prefab_factory.h"
#include "game/persistence/history_provider.h"
#include "game/persistence/save_provider.h"
#include "game/records/basket_field.h"
#include "game/records/between_worlds_transferor.h"
#include "game/records/game_flow.h"
#include "game/records/game_scene_context.h"
#include "game/records/game_services.h"
#include "game/records/static_data_provider.h"

namespace game {

class GameStartup : public engine::Component, public GameFlow {
public:
    // The frames per second the game is made for; the app's clockless runs step at it too.
    static constexpr int kTargetFrameRate = 120;

    // Given at construction because adding the behaviour to an active object wakes it at once.
    // The static data, the scene context and the services must outlive the behaviour.
    GameStartup(StaticDataProvider& staticDataProvider, GameSceneContext& gameSceneContext,
                GameServices services);
    ~GameStartup() override;

    bool IsGameProcessing() const { return _isGameProcessing; }
    // True builds a new in-game world, group and BasketField; false destroys the running ones.
    void SetIsGameProcessing(bool value) override;

    // Views for whoever drives or inspects the run.
    engine::World* ApplicationWorld() const override { return _applicationWorld.get(); }
    // Null when no game is in progress.
    engine::World* InGameWorld() const override { return _inGameWorld.get(); }
    engine::LifeHandle FlowLife() const override { return Life(); }
    // The last game's field: kept after the game stopped, until the next one replaces it.
    BasketField* GetBasketField() const { return _basketField.get(); }
    game::BetweenWorldsTransferor& BetweenWorldsTransferor() { return *_transferor; }
    game::Pools& GetPools() { return *_pools; }
    game::SaveProvider& GetSaveProvider() { return *saveProvider; }
    const game::SaveProvider& GetSaveProvider() const { return *saveProvider; }
    const game::HistoryProvider& GetHistoryProvider() const { return *_historyProvider; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The first of the services the systems need that was not handed in; null when none.
    const char* MissingService() const;
    void InitializeApplicationWorld();
    // A game's physics steps fall at the same moments of its frames whatever frames came
    // before it, so a kept game replays the same from a fresh start.
    void RestartPhysicsClock();
    void InitializeInGameWorld();
    // Destroys the running group, then its world, when there are any.
    void Retire();
    void Inject(engine::Systems& systems);
    void InjectInGameDeps(engine::Systems& systems);
    void Report(const char* event);
    // The failure's message, when a step of the group threw.
    static std::optional<std::string> RunGroup(engine::Systems& systems);
    static void LogFailure(const char* groupName, const std::optional<std::string>& failure);
    // A start that fails leaves nothing to play: the frame loop is aborted with the reason
    // (thrown when there is no loop) and the groups no longer run.
    void FailStart(const std::string& reason);

    bool _isGameProcessing = false;
    bool _startFailed = false;
    bool _hasRunOnce = false;
    StaticDataProvider* staticDataProvider;
    GameSceneContext* gameSceneContext;
    GameServices _services;
    SecondAnalyticsService _noSecondAnalytics;
    std::unique_ptr<engine::World> _applicationWorld;
    std::unique_ptr<engine::World> _inGameWorld;
    std::unique_ptr<engine::Systems> _inGameSystems;
    std::unique_ptr<engine::Systems> _applicationSystems;
    std::unique_ptr<PrefabFactory> _prefabFactory;
    std::unique_ptr<BasketField> _basketField;
    std::unique_ptr<Pools> _pools;
    std::unique_ptr<SaveProvider> saveProvider;
    std::unique_ptr<HistoryProvider> _historyProvider;
    std::unique_ptr<game::BetweenWorldsTransferor> _transferor;
    // A stopped game's world and group stay allocated: the transferor names the last world
    // until the next game, and a game may be stopped from inside a group's run.
    struct StoppedGame {
        std::unique_ptr<engine::World> World;
        std::unique_ptr<engine::Systems> Systems;
    };
    void FreeStoppedGames();
    std::vector<StoppedGame> _stoppedGames;
};

}  // namespace game
