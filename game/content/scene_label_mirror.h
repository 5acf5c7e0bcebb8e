#pragma once
// Shows another label's text on its own label, so one number (the high score) can be shown
// on several screens while the game writes it in one place.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace game {

class SceneLabelMirror : public engine::Component {
public:
    engine::Ref<engine::Label> Source;
    engine::Ref<engine::Label> Target;

protected:
    void LateUpdate() override;
};

}  // namespace game
