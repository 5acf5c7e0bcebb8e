#pragma once
// Plays the advert stand-in (an on-screen animation, no network) and grants its reward three
// seconds later: the miss throws go to 10.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/scene/routine.h"
#include "game/records/flow_records.h"
#include "game/records/game_scene_context.h"
#include "game/records/score_records.h"

namespace game {

class SettingsProvider;

class ShowADSystem : public engine::System {
public:
    static constexpr float kAdvertSeconds = 3.0f;

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    // Outlives the in-game world: it reaches the game's miss-throw mirror by its entity only.
    engine::Routine PlayAD(bool animate, engine::Entity missThrows) const;
    static void SetMissThrows(SettingsProvider& settings, engine::Entity missThrows,
                              const GameSceneContext& sceneContext);

    engine::Filter<ShowADRequest>* _showAdFilter = nullptr;
    engine::Filter<MissThrowsComponent>* _missThrowsFilter = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
