#pragma once
// The reward window's controls on the in-game screen: the reached number, the part's preview,
// its rays and the Ok and Equip buttons; its toggle shows and hides it.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace game {

class GetBattlePassItemWindow : public engine::Component {
public:
    engine::Ref<engine::Label> YouHaveReachedLabel;
    engine::Ref<engine::Label> YouGetLabel;
    engine::Ref<engine::Label> NumberLabel;
    engine::Ref<engine::Image> Rays;
    engine::Ref<engine::Button> OkButton;
    // Its object also carries the engine::Shadow that the accent colour tints.
    engine::Ref<engine::Button> EquipButton;
    engine::Ref<engine::Image> Preview;
    engine::Ref<engine::Toggle> OnOffToggle;

    // Replaces the handler that code gave EquipButton before; what the scene wired to the
    // button (closing the window) stays.
    void SetEquipHandler(std::function<void()> handler);

private:
    engine::Subscription _equip;
};

}  // namespace game
