/*
 * Looks up the graphic and the main camera afresh in LateUpdate and copies the background's RGB
 * across; if either is missing, the colour stays as it was.
 */
#include "game/content/scene_camera_color.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/ui/extensions.h"

namespace game {

void SceneCameraColor::LateUpdate() {
    auto* graphic = Object().GetComponent<engine::Graphic>();
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (graphic != nullptr && camera != nullptr) {
        Extensions::SetColorWithoutAlpha(*graphic, camera->BackgroundColor);
    }
}

}  // namespace game
