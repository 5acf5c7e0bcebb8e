/*
 * Checks each request to build a sequence before passing it to the node behind the handle.
 * Additions go through RequireOpen, which admits only a sequence that has not stepped and has no
 * parent. Append and Join merely choose a start time and share Insert's checks. The methods return
 * the handle itself, so calls can be chained.
 */
#include "engine/tween/sequence_handle.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/tween/sequence.h"

namespace engine {
namespace {

void RequireTime(const char* operation, float seconds) {
    // The negated comparison also catches NaN, which fails every ordering test; infinity needs the
    // second check.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument(std::string(operation) +
                                    ": the time must be a finite number of seconds >= 0");
    }
}

}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // With tweens of 2 and 1 seconds appended in turn, the second starts at 2 and End becomes 3.
    return Insert(RequireOpen("Append").End(), tween);
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    // Only inserted tweens move LastStart, so after a callback or an interval this still refers to
    // the latest tween's start.
    return Insert(RequireOpen("Join").LastStart(), tween);
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    Sequence& sequence = RequireOpen("Insert");
    RequireTime("Insert", atSeconds);
    TweenNode& child = tween.Require("Insert into a sequence");
    // The sequence records its child by slot number, which has meaning only within the same store.
    if (child.Store != sequence.Store) {
        throw std::logic_error("Insert: the tween belongs to another tween manager");
    }
    // Comparing with the sequence itself is enough to prevent cycles: RequireOpen has shown that
    // it has no parent, so the child cannot already contain it.
    if (&child == &sequence || child.Parent != nullptr) {
        throw std::logic_error("Insert: the tween is this sequence or already in a sequence");
    }
    if (child.HasStepped()) {
        throw std::logic_error("Insert: the tween has already begun on its own");
    }
    // A negative count means endless, and the sequence needs the child's total duration to compute
    // its own length.
    if (child.Loops < 0) {
        throw std::logic_error("Insert: an endlessly looping tween cannot be part of a sequence");
    }
    sequence.Insert(atSeconds, child);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    Sequence& sequence = RequireOpen("AppendInterval");
    RequireTime("AppendInterval", seconds);
    sequence.AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    return InsertCallback(RequireOpen("AppendCallback").End(), std::move(callback));
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
    Sequence& sequence = RequireOpen("InsertCallback");
    RequireTime("InsertCallback", atSeconds);
    sequence.InsertCallback(atSeconds, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::SetDelay(float seconds) {
    // Forwards to the base class and returns this type, so that Append or Join can still follow in
    // the chain.
    TweenHandle::SetDelay(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::SetLoops(int count) {
    TweenHandle::SetLoops(count);
    return *this;
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> callback) {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::SetTarget(LifeHandle target) {
    TweenHandle::SetTarget(target);
    return *this;
}

Sequence& SequenceHandle::RequireOpen(const char* operation) const {
    TweenNode& node = Require(operation);
    // This check is what justifies the static_cast at the end.
    if (!node.IsSequence()) {
        throw std::logic_error(std::string(operation) + ": the handle is not a sequence's");
    }
    // Items stay fixed once the sequence runs, because Render iterates over the list while
    // callbacks execute, and an insertion could invalidate its iterators.
    if (node.HasStepped() || node.Parent != nullptr) {
        throw std::logic_error(std::string(operation) +
                               ": the sequence has already begun or is inside another one");
    }
    return static_cast<Sequence&>(node);
}

}  // namespace engine
