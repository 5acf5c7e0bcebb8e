#pragma once
// One item of the reward track: a ringed circle with the preview of the part it unlocks and
// the unlock number under it. Set up by the item template.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

class BattlePassItem : public engine::Component {
public:
    engine::Ref<engine::CircleShape> Border;  // accent-coloured once its reward is reached
    engine::Ref<engine::CircleShape> Background;
    engine::Ref<engine::Image> Preview;
    engine::Ref<engine::Label> NumberLabel;
};

}  // namespace game
