#include "game/content/scene_pixel_space_rect.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void ScenePixelSpaceRect::LateUpdate() {
    auto* canvas = Object().GetComponentInParent<engine::Canvas>();
    auto* rect = Object().GetComponent<engine::RectTransform>();
    if (canvas == nullptr || rect == nullptr) {
        return;
    }
    const float scale = canvas->Scale();
    rect->AnchorMin = rect->AnchorMax = rect->Pivot = engine::Vector2(0.0f);
    rect->AnchoredPosition = engine::Vector2(0.0f);
    // Zero size: a child's anchor, wherever it is in this rectangle, is the corner.
    rect->SizeDelta = engine::Vector2(0.0f);
    GetTransform().SetLocalScale(engine::Vector3(1.0f / scale, 1.0f / scale, 1.0f));
}

}  // namespace game
