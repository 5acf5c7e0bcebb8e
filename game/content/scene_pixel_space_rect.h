#pragma once
// Turns its object into a point at the window's bottom-left corner that measures in pixels, so
// children placed at screen points (the "+N" labels, the miss crosses) land under them
// whatever their own anchors.

#include "engine/scene/component.h"

namespace game {

class ScenePixelSpaceRect : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace game
