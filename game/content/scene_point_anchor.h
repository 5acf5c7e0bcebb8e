#pragma once
// Keeps a user-interface element on the screen point of a place in the scene, Offset canvas
// units away: the 3D view keeps its height while a window's shape changes, the canvas keeps
// its width, so a position worked out once drifts off the place on a taller or wider screen.

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

// The element is anchored at its parent's bottom-left corner.
class ScenePointAnchor : public engine::Component {
public:
    engine::Ref<engine::Camera> Camera;
    engine::Vector3 Place{0.0f};
    engine::Vector2 Offset{0.0f};

protected:
    void LateUpdate() override;
};

}  // namespace game
