#pragma once
// A behaviour that does one thing when the button on its object is clicked; OpenLink and
// RestartButton are two of them.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"

namespace game {

class ButtonAction : public engine::Component {
protected:
    // Subscribes to the first Button on the object, looked for again at Start if it came later.
    void Awake() override;
    void Start() override;

    virtual void OnClick() = 0;

private:
    void SubscribeToButton();

    engine::Ref<engine::Button> _button;
    engine::Subscription _click;
};

}  // namespace game
