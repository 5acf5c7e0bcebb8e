#pragma once
// Opens URL with the platform's handler for web addresses when the button on its object is
// clicked.

#include <string>

#include "game/ui/button_action.h"

namespace game {

class OpenLink : public ButtonAction {
public:
    // Only http and https addresses are opened; the scene's engine::UrlOpener refuses others.
    std::string URL;

protected:
    // Logs and does nothing while no engine::UrlOpener is registered on the scene.
    void OnClick() override;
};

}  // namespace game
