/*
 * Subscribes OnClick to the object's Button from Awake, or from Start if Awake found none, and
 * passes each click to the scene's SceneReloader, looked up at click time.
 */
#include "game/ui/restart_button.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/ui/scene_reloader.h"

namespace game {

void RestartButton::Awake() {
    SubscribeToButton();
}

void RestartButton::Start() {
    SubscribeToButton();
}

void RestartButton::SubscribeToButton() {
    // Once a button is bound, the later call from Start leaves that subscription in place.
    if (!_button.IsNull()) {
        return;
    }
    if (auto* button = Object().GetComponent<engine::Button>()) {
        _button = button;
        _click = button->Click.SubscribeScoped([this] { OnClick(); });
    }
}

void RestartButton::OnClick() {
    auto* reloader = GetScene().GetService<SceneReloader>();
    if (reloader == nullptr) {
        engine::Log::Warning("RestartButton: no SceneReloader is registered; nothing is reloaded");
        return;
    }
    reloader->ReloadActiveScene();
}

}  // namespace game
