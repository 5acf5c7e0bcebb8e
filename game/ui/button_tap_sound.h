#pragma once
// Plays the tap sound for every button and toggle the player taps, wherever it is.

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace game {

class ButtonTapSound : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::UiEvent::Token _token = 0;
};

}  // namespace game
