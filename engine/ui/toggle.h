#pragma once
// A button with an on / off state; tapping flips it, and every change of state fires
// TurnedOn or TurnedOff.

#include "engine/ui/button.h"

namespace engine {

class Toggle final : public Button {
public:
    explicit Toggle(bool isOn = false) : _isOn(isOn) {}

    UiEvent TurnedOn{"Toggle turned on"};
    UiEvent TurnedOff{"Toggle turned off"};

    bool IsOn() const { return _isOn; }
    void TurnOn() { SetState(true); }
    void TurnOff() { SetState(false); }
    // Fires the matching event only when the state changes.
    void SetState(bool isOn);

    void OnClick() override;

private:
    bool _isOn;
};

}  // namespace engine
