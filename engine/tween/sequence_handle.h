#pragma once
// Builds and controls a sequence. Items are added before the sequence first updates; each
// added tween or sequence is then driven by this one only.

#include <functional>
#include <memory>
#include <utility>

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
    SequenceHandle& SetTarget(std::weak_ptr<const void> target);
    template <typename T>
    SequenceHandle& SetTarget(const Ref<T>& target) {
        TweenHandle::SetTarget(target);
        return *this;
    }

private:
    friend class TweenManager;

    SequenceHandle(std::weak_ptr<TweenStore> store, TweenStore::Id id)
        : TweenHandle(std::move(store), id) {}

    Sequence& RequireOpen(const char* operation) const;
};

}  // namespace engine
