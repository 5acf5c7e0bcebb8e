#pragma once
// Builds and controls a sequence. Items are added before the sequence first updates; each
// added tween or sequence is then driven by this one only.

#include <functional>

#include "engine/tween/tween_handle.h"

namespace engine {

class Sequence;

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // After everything added so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // Together with the item added last.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atSeconds, std::function<void()> callback);

    SequenceHandle& SetDelay(float seconds);
    SequenceHandle& SetLoops(int count);
    SequenceHandle& OnComplete(std::function<void()> callback);
    SequenceHandle& SetTarget(LifeHandle target);
    template <typename T>
    SequenceHandle& SetTarget(const Handle<T>& target) {
        return SetTarget(target.Life());
    }

private:
    friend class TweenManager;

    explicit SequenceHandle(Handle<TweenNode> node) : TweenHandle(node) {}

    Sequence& RequireOpen(const char* operation) const;
};

}  // namespace engine
