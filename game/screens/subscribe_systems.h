#pragma once
// Connects the buttons and toggles of the three screens to the game while the application group
// lives: each tap becomes a request, a stored setting or a saved-game change, mostly with a haptic.

#include <vector>

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_event.h"
#include "game/persistence/save_provider.h"
#include "game/records/between_worlds_transferor.h"
#include "game/records/game_scene_context.h"

namespace game {

class SettingsProvider;

class SoundEffects;

class Vibrator;

class SubscribeSystems : public engine::System {
public:
    // The miss throws a declined continue offer leaves for the next game.
    static constexpr int kMissThrowsAfterNoThanks = 3;

    void Inject(const engine::Injector& injector) override;
    void Init() override;
    void Destroy() override;

private:
    using Handler = void (SubscribeSystems::*)();

    template <typename T>
    void Subscribe(const engine::Ref<T>& control, engine::UiEvent T::*event, Handler handler,
                   const char* controlName);
    // Null, with a log line naming the tap, while no game is in progress.
    engine::World* AliveInGameWorld(const char* tapName) const;
    void HapticTap();

    void StartGameButtonHandler();
    void FlashlightToggleOnHandler();
    void FlashlightToggleOffHandler();
    void VibrationsToggleOnHandler();
    void VibrationsToggleOffHandler();
    void SoundToggleOnHandler();
    void SoundToggleOffHandler();
    void ReloadGameButtonHandler();
    void NoThanksButtonHandler();
    void ContinueButtonHandler();
    void WithoutADContinueButtonHandler();
    void PauseHandler();
    void ShowADButtonHandler();

    engine::World* _world = nullptr;
    BetweenWorldsTransferor* _transferor = nullptr;
    GameSceneContext* _sceneContext = nullptr;
    SaveProvider* _saveProvider = nullptr;
    Vibrator* _vibrator = nullptr;
    SoundEffects* _sounds = nullptr;
    SettingsProvider* _settings = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
