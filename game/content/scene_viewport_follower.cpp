/*
 * Each frame switches the camera off if its rectangle is unset, inactive or outside a canvas, and
 * otherwise sets the viewport to the rectangle's share of the canvas.
 */
#include "game/content/scene_viewport_follower.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace game {

void SceneViewportFollower::LateUpdate() {
    if (!Camera) {
        return;
    }
    engine::Canvas* canvas = Area ? Area->Object().GetComponentInParent<engine::Canvas>() : nullptr;
    const bool shown = canvas != nullptr && Area->Object().ActiveInHierarchy();
    Camera->SetEnabled(shown);
    if (!shown) {
        return;
    }
    const engine::UiRect screen = canvas->ScreenRect();
    const engine::UiRect area = Area->CanvasRect();
    // On a 1080 wide screen starting at 0, an area 270 wide at 405 gives x 0.375 and width 0.25.
    const engine::Vector2 min = (area.Min - screen.Min) / screen.Size;
    const engine::Vector2 size = area.Size / screen.Size;
    Camera->Viewport = {min.x, min.y, size.x, size.y};
}

}  // namespace game
