#include "engine/scene/frame_loop.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

void RunStep(const char* where, const FrameLoop::StepFunction& step, const FrameTime& time) {
    if (!step) {
        return;
    }
    // A copy, so that a step may replace or remove itself while it runs.
    const FrameLoop::StepFunction running = step;
    // Guarded, so a throwing step does not keep the later ones from running.
    RunGuarded(where, [&running, &time] { running(time); });
}

}  // namespace

FrameLoop::FrameLoop(Scene& scene) : _scene(scene) {}

void FrameLoop::SetStep(FrameStep step, StepFunction function) {
    switch (step) {
        case FrameStep::Input:
            _input = std::move(function);
            break;
        case FrameStep::Physics:
            _physics = std::move(function);
            break;
        case FrameStep::Tweens:
            _tweens = std::move(function);
            break;
        case FrameStep::Render:
            _render = std::move(function);
            break;
    }
}

void FrameLoop::Abort(std::string reason) {
    // Only records the reason; a frame in progress still runs to its end.
    if (!_abortReason) {
        _abortReason = std::move(reason);
    }
}

void FrameLoop::RunFrame(float deltaSeconds, double realTimeSeconds) {
    if (_standIn) {
        const StandIn running = _standIn;
        running(deltaSeconds, realTimeSeconds);
        return;
    }
    _time.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;  // a clock never runs back
    if (_maxDeltaTime) {
        // With a limit of 0.1, a frame of 0.25 seconds moves the game by 0.1.
        _time.DeltaTime = std::min(_time.DeltaTime, *_maxDeltaTime);
    }
    _time.Time += _time.DeltaTime;
    _time.RealTimeSinceStart = realTimeSeconds;
    _scene.BeginFrame(_time);

    RunStep("input step", _input, _time);
    RunStep("physics step", _physics, _time);
    _scene.RunUpdate();
    RunStep("tweens step", _tweens, _time);
    _scene.RunRoutines();
    _scene.RunLateUpdate();
    // Comes before rendering, so objects destroyed during this frame are gone when it is drawn.
    _scene.FlushDestroyed();
    RunStep("render step", _render, _time);

    // Raised last, so the first frame's steps see a count of 0.
    ++_time.FrameCount;
}

}  // namespace engine
