#pragma once
// The finish screen's two panels: the one that offers a continue and the one that does not.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace game {

class Finish : public engine::Component {
public:
    engine::Ref<engine::Label> WithADScoreLabel;
    engine::Ref<engine::CircleShape> Progress;
    engine::Ref<engine::Button> ContinueButton;
    engine::Ref<engine::Button> NoThanksButton;
    engine::Ref<engine::Label> WithoutADScoreLabel;
    engine::Ref<engine::Button> WithoutADContinueButton;
    engine::Ref<engine::Toggle> WithADOnOffToggle;
    engine::Ref<engine::Toggle> WithoutADOnOffToggle;
};

}  // namespace game
