/*
 * Gives other code one component through which to reach the menu's labels, buttons and toggles; it
 * holds references and no behaviour of its own, and a Ref may be empty, so it has to be checked
 * before use.
 */
#pragma once
// The menu screen's controls, as the scene wires them.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace game {

class Menu : public engine::Component {
public:
    engine::Ref<engine::Label> StartGameLabel;
    engine::Ref<engine::Button> StartGameButton;
    engine::Ref<engine::Toggle> FlashlightToggle;
    engine::Ref<engine::Toggle> SoundToggle;
    engine::Ref<engine::Toggle> VibrationToggle;
    engine::Ref<engine::Button> ChallengesButton;
    engine::Ref<engine::Button> LeaderboardsButton;
    engine::Ref<engine::Button> ReloadGameButton;
    engine::Ref<engine::Button> ShopButton;
    engine::Ref<engine::Toggle> OnOffToggle;
};

}  // namespace game
