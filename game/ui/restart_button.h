#pragma once
// Reloads the active scene when the button on its object is clicked; settings and the saved
// game stay.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"

namespace game {

class RestartButton : public engine::Component {
protected:
    // Subscribes to the first Button on the object, looked for again at Start if it came later.
    void Awake() override;
    void Start() override;

private:
    void SubscribeToButton();
    // Logs and does nothing while no SceneReloader is registered on the scene.
    void OnClick();

    engine::Ref<engine::Button> _button;
    engine::Subscription _click;
};

}  // namespace game
