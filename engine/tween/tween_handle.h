#pragma once
// A caller's way to configure, query and kill a tween or sequence. It stays safe to use after
// the tween has ended or its manager is gone: it then reads as inactive and Kill does nothing.

#include <functional>

#include "engine/core/lifetime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_node.h"

namespace engine {

class TweenHandle {
public:
    // Inactive until a TweenManager makes a tween for it.
    TweenHandle() = default;

    // Not yet finished nor killed.
    bool IsActive() const { return Find() != nullptr; }
    // Active and past its start delay.
    bool IsPlaying() const;

    // Configuring an inactive tween throws std::logic_error: the caller lost track of it.
    TweenHandle& SetEase(Ease ease);
    // For Back the overshoot, for Elastic the amplitude and the period in seconds (0: default).
    TweenHandle& SetEase(Ease ease, float overshootOrAmplitude, float periodSeconds = 0.0f);
    TweenHandle& SetDelay(float seconds);
    // Plays `count` times (-1: endlessly), each time from the start values again.
    TweenHandle& SetLoops(int count);
    // Runs once, inside the tween update, after the end values are set.
    TweenHandle& OnComplete(std::function<void()> callback);
    // The tween dies silently (no more values, no completion) once the target is destroyed.
    TweenHandle& SetTarget(LifeHandle target);
    template <typename T>
    TweenHandle& SetTarget(const Handle<T>& target) {
        return SetTarget(target.Life());
    }

    // Without `complete` the values stay where they are and the completion never runs; with
    // it the end values are set and the completion runs now. Nothing happens when inactive.
    void Kill(bool complete = false);

protected:
    friend class SequenceHandle;
    friend class TweenManager;

    explicit TweenHandle(Handle<TweenNode> node) : _node(node) {}

    // Null once the tween has ended, was killed or its manager is gone.
    TweenNode* Find() const;
    TweenNode& Require(const char* operation) const;
    TweenNode& RequireNotNested(const char* operation) const;

    Handle<TweenNode> _node;
};

}  // namespace engine
