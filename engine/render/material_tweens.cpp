/*
 * Starts tweens on the TweenManager of the renderer's scene, with getters and setters that reach
 * the colour through MeshRenderer::Instance().
 */
#include "engine/render/material_tweens.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine {

TweenHandle MaterialTweens::Color(MeshRenderer& renderer, const engine::Color& end,
                                  float duration) {
    // The lambdas capture this plain pointer, so the renderer must be alive whenever they run.
    // They call Instance() each time, so a material assigned midway is cloned before it is
    // written.
    MeshRenderer* target = &renderer;
    TweenHandle handle =
        TweenManager::Of(renderer.GetScene())
            .To<engine::Color>([target] { return target->Instance()->Color; },
                               [target](engine::Color value) { target->Instance()->Color = value; },
                               end, duration);
    return handle.SetTarget(Ref<MeshRenderer>(renderer));
}

TweenHandle MaterialTweens::Fade(MeshRenderer& renderer, float endAlpha, float duration) {
    MeshRenderer* target = &renderer;
    TweenHandle handle =
        TweenManager::Of(renderer.GetScene())
            .To<float>([target] { return target->Instance()->Color.a; },
                       [target](float value) { target->Instance()->Color.a = value; }, endAlpha,
                       duration);
    return handle.SetTarget(Ref<MeshRenderer>(renderer));
}

}  // namespace engine
