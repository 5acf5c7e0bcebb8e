#pragma once
// One frame of the engine, in a fixed order: input, fixed physics steps, behaviour updates,
// tweens, timed routines, late updates, deferred destruction, rendering. Modules plug their
// steps in; a driver (desktop window, headless run) calls RunFrame, so nothing below it blocks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/frame_time.h"

namespace engine {

class Scene;

enum class FrameStep { Input, Physics, Tweens, Render };

class FrameLoop {
public:
    using StepFunction = std::function<void(const FrameTime&)>;

    explicit FrameLoop(Scene& scene);

    // Replaces the function of a module step; an empty function removes it.
    void SetStep(FrameStep step, StepFunction function);

    using StandIn = std::function<void(float deltaSeconds, double realTimeSeconds)>;

    // Runs one frame of deltaSeconds; realTimeSeconds is the wall clock since start.
    void RunFrame(float deltaSeconds, double realTimeSeconds);
    // While set, each frame a driver runs is handed to it instead, and this loop's scene waits
    // as it was: another scene shown in the same window for a while. Empty: the loop's own
    // frames again. A stand-in may clear itself while it runs.
    void SetStandIn(StandIn standIn) { _standIn = std::move(standIn); }

    // Game time: a longer frame counts as this long (unset: no limit), so a slow frame slows
    // everything it moves alike instead of the physics alone. The wall clock goes on.
    void SetMaxDeltaTime(float seconds) { _maxDeltaTime = seconds; }

    // The rate a driver paces frames at; 0 means as fast as possible.
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return _targetFrameRate; }

    // Ends the run for good: drivers run no further frame and the program fails with the
    // reason. For failures that leave nothing to play (a start that did not happen); any other
    // failure stays inside its callback. The first reason is kept.
    void Abort(std::string reason);
    const std::optional<std::string>& AbortReason() const { return _abortReason; }

    std::uint64_t FrameCount() const { return _time.FrameCount; }
    Scene& GetScene() const { return _scene; }

private:
    Scene& _scene;
    StepFunction _input;
    StepFunction _physics;
    StepFunction _tweens;
    StepFunction _render;
    StandIn _standIn;
    FrameTime _time;
    std::optional<float> _maxDeltaTime;
    int _targetFrameRate = 0;
    std::optional<std::string> _abortReason;
};

}  // namespace engine
