#pragma once
// A tween of one value read through a getter and written through a setter, from the value it
// reads when it starts to a fixed end value.

#include <functional>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/tween/tween_node.h"

namespace engine {

// Share k of the way from `from` to `to`; k may leave [0, 1] when an ease overshoots.
inline float Interpolate(float from, float to, float k) {
    return from * (1.0f - k) + to * k;
}
inline Vector2 Interpolate(const Vector2& from, const Vector2& to, float k) {
    return from * (1.0f - k) + to * k;
}
inline Vector3 Interpolate(const Vector3& from, const Vector3& to, float k) {
    return from * (1.0f - k) + to * k;
}
inline Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float k) {
    return glm::slerp(from, to, k);
}
inline Color Interpolate(const Color& from, const Color& to, float k) {
    return {Interpolate(from.r, to.r, k), Interpolate(from.g, to.g, k),
            Interpolate(from.b, to.b, k), Interpolate(from.a, to.a, k)};
}

template <typename T>
class ValueTween final : public TweenNode {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _start(end), _end(end) {
        _loopDuration = duration;
    }

protected:
    void Capture() override {
        if (!TargetDead()) {
            _start = _getter();
        }
    }

    void Render(float loopTime) override {
        if (TargetDead()) {
            return;
        }
        const float k = EasedProgress(loopTime);
        _setter(k == 1.0f ? _end : Interpolate(_start, _end, k));
    }

    void Rewind() override {
        if (!TargetDead()) {
            _setter(_start);
        }
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start;
    T _end;
};

}  // namespace engine
