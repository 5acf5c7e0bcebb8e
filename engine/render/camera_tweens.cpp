/*
 * Builds tweens that read and write a camera's own fields through a pointer held by their lambdas,
 * and passes the position shake on to the transform tweens.
 */
#include "engine/render/camera_tweens.h"

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/owned_tween.h"
#include "engine/tween/transform_tweens.h"

namespace engine {

TweenHandle CameraTweens::FieldOfView(Camera& camera, float endDegrees, float duration) {
    // The lambdas hold the camera's address and run after this call has returned, so the address
    // must not outlive the camera; passing the camera as owner ties the two lifetimes together.
    Camera* target = &camera;
    return OwnedTween<float>(
        camera, [target] { return target->FieldOfView; },
        [target](float value) { target->FieldOfView = value; }, endDegrees, duration);
}

TweenHandle CameraTweens::BackgroundColor(Camera& camera, const Color& end, float duration) {
    Camera* target = &camera;
    return OwnedTween<Color>(
        camera, [target] { return target->BackgroundColor; },
        [target](Color value) { target->BackgroundColor = value; }, end, duration);
}

TweenHandle CameraTweens::ShakePosition(Camera& camera, float duration, float strength,
                                        float vibrato, float randomness, bool fadeOut) {
    ShakeSettings settings;
    settings.Duration = duration;
    // One number fills all three axes: 3 becomes (3, 3, 3).
    settings.Strength = Vector3(strength);
    settings.Vibrato = vibrato;
    settings.RandomnessDegrees = randomness;
    settings.FadeOut = fadeOut;
    // The camera, not its transform, owns the shake, so it ends with the camera.
    return TransformTweens::ShakePosition(camera.GetTransform(), settings).SetTarget(camera.Life());
}

}  // namespace engine
