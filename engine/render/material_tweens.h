#pragma once
// Tween shortcuts for a renderer's material colour. They work on the renderer's own material
// instance, so objects that shared the material keep theirs; the renderer is the target.

#include "engine/core/color.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class MaterialTweens {
public:
    static TweenHandle Color(MeshRenderer& renderer, const engine::Color& end, float duration);
    // Only the alpha changes.
    static TweenHandle Fade(MeshRenderer& renderer, float endAlpha, float duration);
};

}  // namespace engine
