#pragma once
// Reloads the active scene when the button on its object is clicked; settings and the saved
// game stay.

#include "game/ui/button_action.h"

namespace game {

class RestartButton : public ButtonAction {
protected:
    // Logs and does nothing while no SceneReloader is registered on the scene.
    void OnClick() override;
};

}  // namespace game
