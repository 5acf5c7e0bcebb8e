#pragma once
// The on / off look of a toggle: its track takes one colour or the other and its knob, when it
// has one, slides to that side. Follows the state every frame, whoever changed it.

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace game {

class SceneToggleLook : public engine::Component {
public:
    engine::Ref<engine::Toggle> Toggle;
    engine::Ref<engine::Graphic> Track;
    engine::Color OnColor;
    engine::Color OffColor;
    engine::Ref<engine::RectTransform> Knob;  // optional
    float KnobOnX = 0.0f;
    float KnobOffX = 0.0f;

protected:
    void LateUpdate() override;
};

}  // namespace game
