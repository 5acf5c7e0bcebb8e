/*
 * Awake and Start both try to subscribe; the button found first is kept in _button, which stops
 * the second try from subscribing OnClick twice.
 */
#include "game/ui/button_action.h"

#include "engine/scene/scene_object.h"

namespace game {

void ButtonAction::Awake() {
    SubscribeToButton();
}

void ButtonAction::Start() {
    SubscribeToButton();
}

void ButtonAction::SubscribeToButton() {
    if (!_button.IsNull()) {
        return;
    }
    if (auto* button = Object().GetComponent<engine::Button>()) {
        _button = button;
        _click = button->Click.SubscribeScoped([this] { OnClick(); });
    }
}

}  // namespace game
