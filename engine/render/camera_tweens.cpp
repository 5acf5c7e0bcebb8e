/*
 * Each shortcut captures a raw pointer to the camera or its transform in the getter and setter,
 * starts the tween in the manager of the camera's scene and then names the camera as its target.
 * That last call must stay: it ties the tween to the camera's life, and without it the setter
 * could write through a dangling pointer.
 */
#include "engine/render/camera_tweens.h"

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine {

TweenHandle CameraTweens::FieldOfView(Camera& camera, float endDegrees, float duration) {
    Camera* target = &camera;
    TweenHandle handle = TweenManager::Of(camera.GetScene())
                             .To<float>([target] { return target->FieldOfView; },
                                        [target](float value) { target->FieldOfView = value; },
                                        endDegrees, duration);
    return handle.SetTarget(Ref<Camera>(camera));
}

TweenHandle CameraTweens::BackgroundColor(Camera& camera, const Color& end, float duration) {
    Camera* target = &camera;
    TweenHandle handle =
        TweenManager::Of(camera.GetScene())
            .To<Color>([target] { return target->BackgroundColor; },
                       [target](Color value) { target->BackgroundColor = value; }, end, duration);
    return handle.SetTarget(Ref<Camera>(camera));
}

TweenHandle CameraTweens::ShakePosition(Camera& camera, float duration, float strength,
                                        float vibrato, float randomness, bool fadeOut) {
    // Only the local position is moved, so a moving parent still carries the camera along.
    Transform* target = &camera.GetTransform();
    ShakeSettings settings;
    settings.Duration = duration;
    // All three axes get the same strength, so the camera also shakes along its view direction.
    settings.Strength = Vector3(strength);
    settings.Vibrato = vibrato;
    settings.RandomnessDegrees = randomness;
    settings.FadeOut = fadeOut;
    TweenHandle handle =
        TweenManager::Of(camera.GetScene())
            .Shake([target] { return target->LocalPosition(); },
                   [target](Vector3 value) { target->SetLocalPosition(value); }, settings);
    return handle.SetTarget(Ref<Camera>(camera));
}

}  // namespace engine
