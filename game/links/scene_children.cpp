/*
 * Walks the direct children by index, which works because Destroy is deferred and the count holds
 * meanwhile.
 */
#include "game/links/scene_children.h"

#include "engine/scene/scene.h"

namespace game {

void DestroyChildren(engine::Transform& parent) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::SceneObject& child = parent.GetChild(i).Object();
        child.GetScene().Destroy(child);
    }
}

}  // namespace game
