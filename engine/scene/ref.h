#pragma once
// A reference to a scene object or component that reads null once its target is destroyed.
// The scene holds the only owning pointers, so no code can reach freed memory through a Ref.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T derives from SceneObject or Component, both of which are shared-from-this.
    Ref(T* target) {
        if (target != nullptr) {
            _target = std::static_pointer_cast<T>(target->shared_from_this());
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Weak()) {}

    // The target, or null once it has been destroyed (or was never set).
    T* Get() const { return _target.lock().get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !_target.expired(); }
    bool IsNull() const { return _target.expired(); }

    const std::weak_ptr<T>& Weak() const { return _target; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return !a._target.owner_before(b._target) && !b._target.owner_before(a._target);
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.IsNull(); }

private:
    std::weak_ptr<T> _target;
};

}  // namespace engine
