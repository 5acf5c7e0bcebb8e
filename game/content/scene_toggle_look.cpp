/*
 * Turns the toggle's state into a track colour and a knob x, once Toggle and Track are set.
 */
#include "game/content/scene_toggle_look.h"

namespace game {

void SceneToggleLook::LateUpdate() {
    if (!Toggle || !Track) {
        return;
    }
    const bool on = Toggle->IsOn();
    Track->Color = on ? OnColor : OffColor;
    if (Knob) {
        Knob->AnchoredPosition.x = on ? KnobOnX : KnobOffX;
    }
}

}  // namespace game
