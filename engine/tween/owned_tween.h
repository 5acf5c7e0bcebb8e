#pragma once
// The one way a tween is tied to what it animates: made by the TweenManager of the owner's
// scene, it dies silently (no more values, no completion) once the owner is destroyed.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// Owner is a scene object or a component: anything with GetScene() and Life().
template <typename T, typename Owner>
TweenHandle OwnedTween(Owner& owner, std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    TweenHandle handle = TweenManager::Of(owner.GetScene())
                             .template To<T>(std::move(getter), std::move(setter), end, duration);
    handle.SetTarget(owner.Life());
    return handle;
}

}  // namespace engine
