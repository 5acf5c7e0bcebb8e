/*
 * Looks the node up again on each call and applies settings or a kill to it. Find gives null for a
 * node that is gone, killed or inside a killed sequence; the setters turn that into an exception
 * through Require, while the queries and Kill accept it. A node inside a sequence still takes an
 * ease, a target and a completion, but its delay, loops and killing are refused. Killing only
 * marks the node, and the manager frees it in a later cleanup.
 */
#include "engine/tween/tween_handle.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/guard.h"

namespace engine {

// Stays false until the first update that reaches the end of the delay, even when the delay is 0.
bool TweenHandle::IsPlaying() const {
    const TweenNode* node = Find();
    return node != nullptr && node->HasCaptured();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return SetEase(ease, kDefaultOvershoot);
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float periodSeconds) {
    TweenNode& node = Require("SetEase");
    if (node.IsSequence()) {
        throw std::logic_error("SetEase: a sequence has no ease; ease the tweens inside it");
    }
    // The period test is negated so that NaN, which fails every ordered comparison, is rejected
    // too.
    if (!std::isfinite(overshootOrAmplitude) || !(periodSeconds >= 0.0f)) {
        throw std::invalid_argument("SetEase: overshoot must be finite and the period at least 0");
    }
    // All three settings are replaced together, so a call without a period resets an earlier one
    // to 0.
    node.Easing = {ease, overshootOrAmplitude, periodSeconds};
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    TweenNode& node = RequireNotNested("SetDelay");
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument("SetDelay: the delay must be a finite number of seconds >= 0");
    }
    // Once time has been counted, a new delay would shift the loops already under way. An update
    // of 0 seconds during a delay does not count as a step.
    if (node.HasStepped()) {
        throw std::logic_error("SetDelay: the tween has already begun");
    }
    node.Delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count) {
    TweenNode& node = RequireNotNested("SetLoops");
    if (count == 0 || count < -1) {
        throw std::invalid_argument(
            "SetLoops: the count must be at least 1, or -1 for endless, not " +
            std::to_string(count));
    }
    // The count may change while the tween runs. Cutting it to 2 during the third loop makes the
    // next step finish at the end values.
    node.Loops = count;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    // There is one callback per node, so a second call replaces the first.
    Require("OnComplete").Completion = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(LifeHandle target) {
    TweenNode& node = Require("SetTarget");
    node.Target = target;
    node.HasTarget = true;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    TweenNode* node = Find();
    if (node == nullptr) {
        return;
    }
    if (node->Parent != nullptr) {
        throw std::logic_error("Kill: this tween belongs to a sequence; kill the sequence");
    }
    if (!complete) {
        node->Killed = true;
        return;
    }
    // Finish may run a setter that kills this same tween; the test after it then skips the
    // completion.
    node->Finish();
    if (node->Killed) {
        return;
    }
    // Marked before the callback runs, so that inside it the handle reads inactive and another
    // Kill(true) cannot run the completion again.
    node->Killed = true;
    if (node->Completion) {
        RunGuarded("tween completion", node->Completion);
    }
}

TweenNode* TweenHandle::Find() const {
    TweenNode* node = _node.Get();
    return node == nullptr || node->IsKilledOrParentKilled() ? nullptr : node;
}

TweenNode& TweenHandle::Require(const char* operation) const {
    TweenNode* node = Find();
    if (node == nullptr) {
        throw std::logic_error(std::string(operation) + ": the tween is no longer active");
    }
    return *node;
}

// Guards the settings that a sequence relies on to place its items in time.
TweenNode& TweenHandle::RequireNotNested(const char* operation) const {
    TweenNode& node = Require(operation);
    if (node.Parent != nullptr) {
        throw std::logic_error(std::string(operation) +
                               ": the tween belongs to a sequence, which now sets its timing");
    }
    return node;
}

}  // namespace engine
