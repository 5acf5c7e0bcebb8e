/*
 * Binds each control of the menu, finish and in-game screens to a member handler in Init and holds
 * the subscriptions in one vector until Destroy. A handler does its work by adding a request
 * entity to a world, writing a setting or changing the saved game, so the larger effects happen
 * later, in the systems that read the requests. Pause and advert requests go to the world of the
 * current game, which comes and goes while the subscriptions stay, so it is looked up and checked
 * at each tap. Inject has to run before Init and before any tap, since the handlers use its
 * pointers unchecked.
 */
#include "game/screens/subscribe_systems.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/ecs/world_extensions.h"
#include "engine/platform/haptics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/links/required_part.h"
#include "game/records/flow_records.h"
#include "game/services/settings_provider.h"
#include "game/services/sound_effects.h"
#include "game/services/vibrator.h"
#include "game/ui/finish.h"
#include "game/ui/in_game.h"
#include "game/ui/menu.h"

namespace game {

namespace {

using engine::WorldExtensions;

}  // namespace

void SubscribeSystems::Inject(const engine::Injector& injector) {
    _world = &injector.GetWorld();
    _transferor = &injector.Get<BetweenWorldsTransferor>();
    _sceneContext = &injector.Get<GameSceneContext>();
    _saveProvider = &injector.Get<SaveProvider>();
    _vibrator = &injector.Get<Vibrator>();
    _sounds = &injector.Get<SoundEffects>();
    _settings = &injector.Get<SettingsProvider>();
}

// The vibrator reads the vibration setting at each call, so handlers call this without checking
// the setting themselves.
void SubscribeSystems::HapticTap() {
    _vibrator->Haptic(engine::HapticType::MediumImpact);
}

void SubscribeSystems::Init() {
    const CanvasContext& canvas = _sceneContext->Canvas;
    Menu& menu = Required(canvas.Menu, "Menu");
    Finish& finish = Required(canvas.Finish, "Finish");
    InGame& inGame = Required(canvas.InGame, "InGame");

    Subscribe(menu.StartGameButton, &engine::Button::Click,
              &SubscribeSystems::StartGameButtonHandler, "Menu.StartGameButton");
    // A toggle has one event per direction and each gets its own handler, so the handler knows the
    // new state from which event fired and needs no argument.
    Subscribe(menu.FlashlightToggle, &engine::Toggle::TurnedOn,
              &SubscribeSystems::FlashlightToggleOnHandler, "Menu.FlashlightToggle");
    Subscribe(menu.FlashlightToggle, &engine::Toggle::TurnedOff,
              &SubscribeSystems::FlashlightToggleOffHandler, "Menu.FlashlightToggle");
    Subscribe(menu.VibrationToggle, &engine::Toggle::TurnedOn,
              &SubscribeSystems::VibrationsToggleOnHandler, "Menu.VibrationToggle");
    Subscribe(menu.VibrationToggle, &engine::Toggle::TurnedOff,
              &SubscribeSystems::VibrationsToggleOffHandler, "Menu.VibrationToggle");
    Subscribe(menu.SoundToggle, &engine::Toggle::TurnedOn, &SubscribeSystems::SoundToggleOnHandler,
              "Menu.SoundToggle");
    Subscribe(menu.SoundToggle, &engine::Toggle::TurnedOff,
              &SubscribeSystems::SoundToggleOffHandler, "Menu.SoundToggle");
    Subscribe(menu.ReloadGameButton, &engine::Button::Click,
              &SubscribeSystems::ReloadGameButtonHandler, "Menu.ReloadGameButton");
    Subscribe(finish.NoThanksButton, &engine::Button::Click,
              &SubscribeSystems::NoThanksButtonHandler, "Finish.NoThanksButton");
    Subscribe(finish.ContinueButton, &engine::Button::Click,
              &SubscribeSystems::ContinueButtonHandler, "Finish.ContinueButton");
    Subscribe(finish.WithoutADContinueButton, &engine::Button::Click,
              &SubscribeSystems::WithoutADContinueButtonHandler, "Finish.WithoutADContinueButton");
    Subscribe(inGame.Pause, &engine::Button::Click, &SubscribeSystems::PauseHandler,
              "InGame.Pause");
    Subscribe(inGame.ShowADButton, &engine::Button::Click, &SubscribeSystems::ShowADButtonHandler,
              "InGame.ShowADButton");
}

void SubscribeSystems::Destroy() {
    // The subscriptions are kept only in this vector, so clearing it destroys them along with the
    // pointers to this system that their callbacks hold.
    _subscriptions.clear();
}

// The event is passed as a pointer to member, which lets one template serve Button::Click and both
// Toggle events; T has to be the type that both the control and the event belong to. The control's
// name goes to Required along with the reference.
template <typename T>
void SubscribeSystems::Subscribe(const engine::Ref<T>& control, engine::UiEvent T::*event,
                                 Handler handler, const char* controlName) {
    T& target = Required(control, controlName);
    // The callback captures this and a handler pointer, so the system must stay at the same
    // address for as long as the subscription lives.
    _subscriptions.push_back(
        (target.*event).SubscribeScoped([this, handler] { (this->*handler)(); }));
}

engine::World* SubscribeSystems::AliveInGameWorld(const char* tapName) const {
    // Read afresh at each tap, because a pointer kept from an earlier game could name a world that
    // has ended.
    engine::World* world = _transferor->InGameWorld;
    // The order matters: the null test guards the IsAlive call. A world that is set but no longer
    // alive counts as no game too.
    if (world == nullptr || !world->IsAlive()) {
        engine::Log::Warning(std::string(tapName) + " ignored: no game is in progress");
        return nullptr;
    }
    return world;
}

void SubscribeSystems::StartGameButtonHandler() {
    // This only leaves a request, in the application world held by the transferor; the menu is
    // hidden and the game started when ShowHideMenuSystem next handles it.
    WorldExtensions::NewEntityWith<HideMenuRequest>(*_transferor->ApplicationWorld);
    HapticTap();
}

void SubscribeSystems::FlashlightToggleOnHandler() {
    // The request carries the new state and nothing is stored here, unlike the vibration and sound
    // toggles, which write their setting directly.
    WorldExtensions::NewEntityWith(*_world, SwitchFlashlightRequest{true});
    HapticTap();
}

void SubscribeSystems::FlashlightToggleOffHandler() {
    WorldExtensions::NewEntityWith(*_world, SwitchFlashlightRequest{false});
    HapticTap();
}

void SubscribeSystems::VibrationsToggleOnHandler() {
    // Stored before the haptic, which is dropped while the setting is off; in the other order,
    // switching vibrations on would not be felt.
    _settings->SetIsVibrationsOn(true);
    HapticTap();
}

void SubscribeSystems::VibrationsToggleOffHandler() {
    // With the setting already off, the HapticTap that follows does nothing, so switching
    // vibrations off gives no haptic.
    _settings->SetIsVibrationsOn(false);
    HapticTap();
}

void SubscribeSystems::SoundToggleOnHandler() {
    _settings->SetIsSoundOn(true);
    // The tap itself was silent, since sound was still off; switching on is heard.
    _sounds->Play(SoundId::Tap);
    HapticTap();
}

void SubscribeSystems::SoundToggleOffHandler() {
    // Only sound is affected: the haptic after it depends on the vibration setting alone.
    _settings->SetIsSoundOn(false);
    HapticTap();
}

void SubscribeSystems::ReloadGameButtonHandler() {
    const CanvasContext& canvas = _sceneContext->Canvas;
    _saveProvider->DeleteSavedGame();
    // HasSavedGame is asked after the deletion, so the button follows the provider's answer: it
    // disappears once no save is left and stays if one is still reported.
    Required(Required(canvas.Menu, "Menu").ReloadGameButton, "Menu.ReloadGameButton")
        .Object()
        .SetActive(_saveProvider->HasSavedGame());
    Required(canvas.CurrentScoreLabel, "CurrentScoreLabel").Object().SetActive(false);
}

// Declining the offer ends the run for good: the menu is requested, the miss throws go back to 3
// and the saved game is deleted, so the next game can't resume this one.
void SubscribeSystems::NoThanksButtonHandler() {
    Required(Required(_sceneContext->Canvas.Finish, "Finish").WithADOnOffToggle,
             "Finish.WithADOnOffToggle")
        .TurnOff();
    WorldExtensions::NewEntityWith<ShowMenuRequest>(*_world);
    _settings->SetMissThrows(kMissThrowsAfterNoThanks);
    HapticTap();
    _saveProvider->DeleteSavedGame();
    // Carries false, where ContinueButtonHandler sends true; the flag is how the receiver tells a
    // declined offer from an accepted one.
    WorldExtensions::NewEntityWith(*_world, StopFinishTimerRequest{false});
}

void SubscribeSystems::ContinueButtonHandler() {
    WorldExtensions::NewEntityWith(*_world, StopFinishTimerRequest{true});
    HapticTap();
}

// Unlike NoThanksButtonHandler, this goes to the menu without touching the miss throws, the saved
// game or the finish timer.
void SubscribeSystems::WithoutADContinueButtonHandler() {
    Required(Required(_sceneContext->Canvas.Finish, "Finish").WithoutADOnOffToggle,
             "Finish.WithoutADOnOffToggle")
        .TurnOff();
    WorldExtensions::NewEntityWith<ShowMenuRequest>(*_world);
    HapticTap();
}

void SubscribeSystems::PauseHandler() {
    // The haptic sits inside the branch, so a tap that is ignored for want of a game gives no
    // feedback beyond the log line.
    if (engine::World* inGameWorld = AliveInGameWorld("Pause tap")) {
        WorldExtensions::NewEntityWith<PauseGameRequest>(*inGameWorld);
        HapticTap();
    }
}

void SubscribeSystems::ShowADButtonHandler() {
    if (engine::World* inGameWorld = AliveInGameWorld("Show-advert tap")) {
        WorldExtensions::NewEntityWith(*inGameWorld, ShowADRequest{true});
    }
}

}  // namespace game
