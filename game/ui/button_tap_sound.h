#pragma once
// Plays the tap sound for every button and toggle the player taps, wherever it is.

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace game {

class ButtonTapSound : public engine::Component {
protected:
    void Awake() override;

private:
    engine::Subscription _click;
};

}  // namespace game
