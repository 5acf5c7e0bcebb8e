#pragma once
// The timing shared by tweens and sequences: start delay, loops that restart from the start
// values, the liveness of a target and the completion callback. Owned by the TweenManager.

#include <cstdint>
#include <functional>

#include "engine/core/lifetime.h"
#include "engine/tween/ease.h"

namespace engine {

class TweenStore;

// Picks the targets whose tweens are to be killed.
using TargetTest = std::function<bool(LifeHandle target)>;

struct EaseSettings {
    Ease Curve = kDefaultEase;
    float OvershootOrAmplitude = kDefaultOvershoot;
    // Seconds of one elastic oscillation; 0 uses the default share of the duration.
    float PeriodSeconds = 0.0f;
};

class TweenNode {
public:
    TweenNode() = default;
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    bool IsSequence() const { return _isSequence; }
    // Seconds of one loop, without the delay.
    float LoopDuration() const { return _loopDuration; }
    // Delay plus every loop; infinite when the loops are endless.
    float TotalDuration() const;

    // Advances a top-level node by deltaSeconds; true once its last loop has ended.
    bool Step(float deltaSeconds);
    // Moves to `time` seconds after the node began (delay included), forwards only; true once
    // its last loop has ended. Start values are captured the first time the delay has passed.
    bool SeekForward(float time);
    // Back to the start values and the first loop, as an enclosing sequence's loop begins.
    void Restart();
    // Jumps to the end values of the last loop.
    void Finish();

    bool HasStepped() const { return _elapsed > 0.0f || _captured; }
    bool HasCaptured() const { return _captured; }
    // Its target has been destroyed; for a sequence without a target of its own, every tween
    // inside it has a destroyed target (callbacks do not keep a sequence alive).
    bool IsOrphaned() const { return IsSequence() ? SequenceOrphaned() : TargetDead(); }

    float Delay = 0.0f;
    // -1 repeats endlessly.
    int Loops = 1;
    EaseSettings Easing;
    std::function<void()> Completion;
    LifeHandle Target;
    bool HasTarget = false;
    bool Killed = false;
    // The sequence that drives this node, or null for a top-level node.
    TweenNode* Parent = nullptr;
    // The store that owns the node and its slot there, set when the store takes it.
    const TweenStore* Store = nullptr;
    std::uint32_t Slot = 0;

    // Ends when its store frees it; handles reach the node through it.
    LifeHandle Life() const { return _lifetime.Handle(); }

    // Kills, without completing, what of this node drives a target the test picks: all of it
    // when every tween in it does, else only those tweens. True when all of it was killed.
    virtual bool KillDriving(const TargetTest& test);

    // Killed itself, or inside a sequence that was.
    bool IsKilledOrParentKilled() const {
        return Killed || (Parent != nullptr && Parent->IsKilledOrParentKilled());
    }

protected:
    virtual void Capture() = 0;
    // Shows the state at loopTime seconds into a loop; LoopDuration() shows the end values.
    virtual void Render(float loopTime) = 0;
    // Puts the captured start values back.
    virtual void Rewind() = 0;
    virtual void CollectTargets(bool& anyTarget, bool& anyAlive) const;

    bool TargetDead() const { return HasTarget && !Target.IsAlive(); }
    // The eased share of the way at loopTime; exactly 1 at or past the end.
    float EasedProgress(float loopTime) const;

    float _loopDuration = 0.0f;
    bool _isSequence = false;

private:
    friend class Sequence;
    friend class TweenStore;

    bool SequenceOrphaned() const;
    void CaptureOnce();

    float _elapsed = 0.0f;
    int _loop = 0;
    bool _captured = false;
    Lifetime _lifetime;
};

}  // namespace engine
