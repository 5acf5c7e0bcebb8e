/*
 * Turns changes of a transform into tweens by pairing a getter and a setter for one property and
 * handing both to the scene's TweenManager. The lambdas hold a plain pointer to the transform, so
 * each tween takes the transform's life as its target and stops calling them once that life ends.
 * KillHierarchy relies on the same targets to find the tweens of a whole subtree.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/owned_tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// A tween of one world axis that leaves the other two where they are at each step.
TweenHandle MoveAxis(Transform& transform, int axis, float end, float duration) {
    // Copied by value into both lambdas, which outlive this call.
    Transform* target = &transform;
    return OwnedTween<float>(
        transform, [target, axis] { return target->Position()[axis]; },
        [target, axis](float value) {
            // Read afresh at each step, so tweens of different axes can run together. With the
            // position at (1, 2, 3), axis 1 and value 5 write (1, 5, 3).
            Vector3 position = target->Position();
            position[axis] = value;
            target->SetPosition(position);
        },
        end, duration);
}

}  // namespace

TweenHandle TransformTweens::Move(Transform& transform, const Vector3& end, float duration) {
    Transform* target = &transform;
    return OwnedTween<Vector3>(
        transform, [target] { return target->Position(); },
        [target](Vector3 value) { target->SetPosition(value); }, end, duration);
}

TweenHandle TransformTweens::MoveX(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 0, end, duration);
}

TweenHandle TransformTweens::MoveY(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 1, end, duration);
}

TweenHandle TransformTweens::MoveZ(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 2, end, duration);
}

TweenHandle TransformTweens::LocalMove(Transform& transform, const Vector3& end, float duration) {
    Transform* target = &transform;
    return OwnedTween<Vector3>(
        transform, [target] { return target->LocalPosition(); },
        [target](Vector3 value) { target->SetLocalPosition(value); }, end, duration);
}

TweenHandle TransformTweens::LocalMoveY(Transform& transform, float end, float duration) {
    Transform* target = &transform;
    return OwnedTween<float>(
        transform, [target] { return target->LocalPosition().y; },
        [target](float value) {
            // The transform only takes a whole vector, so x and z are carried over from their
            // current values.
            Vector3 position = target->LocalPosition();
            position.y = value;
            target->SetLocalPosition(position);
        },
        end, duration);
}

TweenHandle TransformTweens::Scale(Transform& transform, const Vector3& end, float duration) {
    Transform* target = &transform;
    return OwnedTween<Vector3>(
        transform, [target] { return target->LocalScale(); },
        [target](Vector3 value) { target->SetLocalScale(value); }, end, duration);
}

TweenHandle TransformTweens::Scale(Transform& transform, float end, float duration) {
    // One number fills all three axes: 2 scales to (2, 2, 2).
    return Scale(transform, Vector3{end}, duration);
}

TweenHandle TransformTweens::Rotate(Transform& transform, const Quaternion& end, float duration) {
    Transform* target = &transform;
    return OwnedTween<Quaternion>(
        transform, [target] { return target->Rotation(); },
        [target](Quaternion value) { target->SetRotation(value); }, end, duration);
}

TweenHandle TransformTweens::Rotate(Transform& transform, const Vector3& endEulerDegrees,
                                    float duration) {
    // Only the final orientation survives the conversion, so 360 degrees about an axis aims at the
    // same orientation as 0 and gives no full turn.
    return Rotate(transform, FromEuler(endEulerDegrees), duration);
}

TweenHandle TransformTweens::LocalRotate(Transform& transform, const Quaternion& end,
                                         float duration) {
    Transform* target = &transform;
    return OwnedTween<Quaternion>(
        transform, [target] { return target->LocalRotation(); },
        [target](Quaternion value) { target->SetLocalRotation(value); }, end, duration);
}

TweenHandle TransformTweens::LocalRotate(Transform& transform, const Vector3& endEulerDegrees,
                                         float duration) {
    return LocalRotate(transform, FromEuler(endEulerDegrees), duration);
}

TweenHandle TransformTweens::ShakePosition(Transform& transform, const ShakeSettings& settings) {
    Transform* target = &transform;
    // OwnedTween only makes tweens towards an end value, so the shake goes to the manager directly
    // and has to be given its target here.
    TweenHandle handle =
        TweenManager::Of(transform.GetScene())
            .Shake([target] { return target->LocalPosition(); },
                   [target](Vector3 value) { target->SetLocalPosition(value); }, settings);
    // Without this target the shake would go on calling the lambdas after the transform is gone.
    handle.SetTarget(Ref<Transform>(transform));
    return handle;
}

void TransformTweens::KillHierarchy(Transform& root) {
    // TweenManager::Of would throw when no manager is registered; here that just means there is
    // nothing to kill.
    TweenManager* manager = root.GetScene().GetService<TweenManager>();
    if (manager == nullptr) {
        return;
    }
    std::vector<LifeHandle> targets;
    // A lambda cannot name itself, so it receives itself as an argument. The explicit return type
    // is needed because the recursive call comes before one could be deduced.
    const auto collect = [&targets](Transform& transform, const auto& self) -> void {
        targets.push_back(transform.Life());
        // Children are visited whether or not their objects are active.
        for (int i = 0; i < transform.ChildCount(); ++i) {
            self(transform.GetChild(i), self);
        }
    };
    collect(root, collect);
    // Matches by life, so a tween whose target is the scene object or another of its components is
    // not picked, even within this subtree.
    manager->KillTweensOf([&targets](LifeHandle target) {
        return std::find(targets.begin(), targets.end(), target) != targets.end();
    });
}

}  // namespace engine
