#pragma once
// Paints the graphic on its object in the main camera's clear colour every frame, keeping the
// graphic's alpha, so an opaque screen backdrop follows the theme and the dark mode.

#include "engine/scene/component.h"

namespace game {

class SceneCameraColor : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace game
