/*
 * Builds tweens for the colour or the alpha of a renderer's material, reaching it through
 * Instance() at each read and write rather than holding on to it.
 */
#include "engine/render/material_tweens.h"

#include "engine/scene/scene.h"
#include "engine/tween/owned_tween.h"

namespace engine {

TweenHandle MaterialTweens::Color(MeshRenderer& renderer, const engine::Color& end,
                                  float duration) {
    MeshRenderer* target = &renderer;
    return OwnedTween<engine::Color>(
        renderer, [target] { return target->Instance()->Color; },
        [target](engine::Color value) { target->Instance()->Color = value; }, end, duration);
}

// Leaves red, green and blue alone. Color writes alpha too, so the two overwrite each other's
// alpha when run together.
TweenHandle MaterialTweens::Fade(MeshRenderer& renderer, float endAlpha, float duration) {
    MeshRenderer* target = &renderer;
    return OwnedTween<float>(
        renderer, [target] { return target->Instance()->Color.a; },
        [target](float value) { target->Instance()->Color.a = value; }, endAlpha, duration);
}

}  // namespace engine
