#pragma once
// Tween shortcuts for transforms. Each finds the TweenManager registered with the transform's
// scene and makes the transform its target, so the tween dies with the object.

#include "engine/core/math.h"
#include "engine/scene/transform.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class TransformTweens {
public:
    static TweenHandle Move(Transform& transform, const Vector3& end, float duration);
    static TweenHandle MoveX(Transform& transform, float end, float duration);
    static TweenHandle MoveY(Transform& transform, float end, float duration);
    static TweenHandle MoveZ(Transform& transform, float end, float duration);
    static TweenHandle LocalMove(Transform& transform, const Vector3& end, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float end, float duration);
    // Local scale.
    static TweenHandle Scale(Transform& transform, const Vector3& end, float duration);
    static TweenHandle Scale(Transform& transform, float end, float duration);
    // World rotation, along the shortest arc.
    static TweenHandle Rotate(Transform& transform, const Quaternion& end, float duration);
    static TweenHandle Rotate(Transform& transform, const Vector3& endEulerDegrees, float duration);
    static TweenHandle LocalRotate(Transform& transform, const Quaternion& end, float duration);
    static TweenHandle LocalRotate(Transform& transform, const Vector3& endEulerDegrees,
                                   float duration);
    // Shakes the local position; settings.Duration is the length of the shake.
    static TweenHandle ShakePosition(Transform& transform, const ShakeSettings& settings);
    // Kills, without completing, every tween made for the transform or one below it (see
    // TweenManager::KillTweensOf); nothing happens when the scene has no TweenManager.
    static void KillHierarchy(Transform& root);
};

}  // namespace engine
