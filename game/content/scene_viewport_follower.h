#pragma once
// Keeps a camera's viewport on a user-interface rectangle and draws only while that rectangle
// is shown, so a small 3D view sits in the layout like an image.

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class SceneViewportFollower : public engine::Component {
public:
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::RectTransform> Area;

protected:
    void LateUpdate() override;
};

}  // namespace game
