#pragma once
// Opens the reward window when a basket first reaches a number that unlocks a theme part and
// is above every reward reached before, and moves the reward track to it. The window's Equip
// button equips that part in the game running when it is tapped.

#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/render/texture.h"
#include "game/records/game_scene_context.h"
#include "game/records/score_records.h"
#include "game/records/static_data_provider.h"

namespace game {

class SettingsProvider;

class SoundEffects;

class GameFlow;

class ShowGetBattlePassItemWindowSystem : public engine::System {
public:
    // log2(number) - 1: the reward-track step of a reward number (2 is step 0).
    static int StepOf(int number);

    void Inject(const engine::Injector& injector) override;
    void Run() override;

private:
    // The preview of the part that carries number, found in the window's own slot order; null
    // when no part carries it or its preview is empty.
    engine::TexturePtr TryGetPreview(int number) const;
    void Show(int number, int step, const engine::TexturePtr& preview);

    engine::Filter<GetBattlePassItemRequest>* _getRequestFilter = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    StaticDataProvider* _staticDataProvider = nullptr;
    GameFlow* _flow = nullptr;
    SoundEffects* _sounds = nullptr;
    SettingsProvider* _settings = nullptr;
};

}  // namespace game
