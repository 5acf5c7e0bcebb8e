#pragma once
// Opens URL with the platform's handler for web addresses when the button on its object is
// clicked.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"

namespace game {

class OpenLink : public engine::Component {
public:
    // Only http and https addresses are opened; the scene's engine::UrlOpener refuses others.
    std::string URL;

protected:
    // Subscribes to the first Button on the object, looked for again at Start if it came later.
    void Awake() override;
    void Start() override;

private:
    void SubscribeToButton();
    // Logs and does nothing while no engine::UrlOpener is registered on the scene.
    void OnClick();

    engine::Ref<engine::Button> _button;
    engine::Subscription _click;
};

}  // namespace game
