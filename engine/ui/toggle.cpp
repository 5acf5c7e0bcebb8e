/*
 * A click runs the base button's handling first, then flips the state.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetState(bool isOn) {
    if (isOn == _isOn) {
        return;
    }
    // Set before the event fires, so handlers read the new state.
    _isOn = isOn;
    (isOn ? TurnedOn : TurnedOff).Invoke();
}

void Toggle::OnClick() {
    Button::OnClick();
    SetState(!_isOn);
}

}  // namespace engine
