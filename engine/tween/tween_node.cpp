/*
 * Turns elapsed time into a loop number and a time within that loop, then leaves showing it to the
 * virtual Render. Step keeps the clock of a top-level node and passes it to SeekForward, which
 * waits out the delay, captures the start values once and rewinds between loops. Those captured
 * values serve all later loops and restarts.
 */
#include "engine/tween/tween_node.h"

#include <limits>

namespace engine {

float TweenNode::TotalDuration() const {
    if (Loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    // A delay of 0.5 and three loops of 2 seconds give 6.5.
    return Delay + LoopDuration() * static_cast<float>(Loops);
}

bool TweenNode::Step(float deltaSeconds) {
    _elapsed += deltaSeconds;
    const bool finished = SeekForward(_elapsed);
    // Endless loops keep the clock inside the current loop so it never loses precision.
    if (Loops < 0 && _loop > 0) {
        // Only whole loops are taken off, so the delay stays counted and does not run again. With
        // a delay of 1 and loops of 2, a clock at 5.5 goes back to 1.5.
        _elapsed -= LoopDuration() * static_cast<float>(_loop);
        _loop = 0;
    }
    return finished;
}

bool TweenNode::SeekForward(float time) {
    if (time < Delay) {
        return false;
    }
    CaptureOnce();
    const float loopDuration = LoopDuration();
    // A loop without length would never let the while loop below end, so it finishes at once, even
    // when set to repeat endlessly.
    if (time >= TotalDuration() || loopDuration <= 0.0f) {
        Render(loopDuration);
        return true;
    }
    const float loopTime = time - Delay;
    // One long step can cross several loops. With loops of 2 seconds, a loopTime of 4.5 shows the
    // end and rewinds twice, then renders 0.5 of the third.
    while (loopTime >= loopDuration * static_cast<float>(_loop + 1)) {
        Render(loopDuration);
        // A setter may kill the node; rewinding after that would move the value back to its start.
        if (Killed) {
            return true;
        }
        Rewind();
        ++_loop;
    }
    Render(loopTime - loopDuration * static_cast<float>(_loop));
    return Killed;
}

void TweenNode::Restart() {
    // Before the capture there are no start values to put back.
    if (_captured) {
        Rewind();
    }
    _loop = 0;
}

void TweenNode::Finish() {
    // A tween completed during its delay has not captured yet, and its end values may depend on
    // the start, as a shake's do.
    CaptureOnce();
    Render(LoopDuration());
}

bool TweenNode::KillDriving(const TargetTest& test) {
    if (HasTarget && test(Target)) {
        Killed = true;
    }
    return Killed;
}

bool TweenNode::SequenceOrphaned() const {
    bool anyTarget = false;
    bool anyAlive = false;
    CollectTargets(anyTarget, anyAlive);
    // An empty sequence finds no targets and so is not orphaned.
    return anyTarget && !anyAlive;
}

void TweenNode::CollectTargets(bool& anyTarget, bool& anyAlive) const {
    // A tween without a target has nothing that can die, so it counts as a live one.
    anyTarget = true;
    anyAlive = anyAlive || !HasTarget || Target.IsAlive();
}

float TweenNode::EasedProgress(float loopTime) const {
    const float duration = LoopDuration();
    if (duration <= 0.0f || loopTime >= duration) {
        return 1.0f;
    }
    // ApplyEase gets the period as a share of the duration: 0.3 seconds of 1.5 is 0.2.
    const float period =
        Easing.PeriodSeconds > 0.0f ? Easing.PeriodSeconds / duration : kDefaultElasticPeriod;
    return ApplyEase(Easing.Curve, loopTime / duration, Easing.OvershootOrAmplitude, period);
}

void TweenNode::CaptureOnce() {
    if (!_captured) {
        // Set before Capture, so a getter that completes its own tween does not start a second
        // capture.
        _captured = true;
        Capture();
    }
}

}  // namespace engine
