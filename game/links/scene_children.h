#pragma once
// Small scene-tree steps shared by the model links.

#include "engine/scene/transform.h"

namespace game {

// Asks for every child of parent to be destroyed; they leave at the end of the frame.
void DestroyChildren(engine::Transform& parent);

}  // namespace game
