#pragma once
// A timed routine: steps run in order, with waits between them. Started on a component,
// it ends silently when that component is destroyed.

#include <functional>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine {

class Routine {
public:
    struct Step {
        std::function<void()> Action;  // empty for a wait
        float WaitSeconds = 0.0f;
    };

    Routine& Do(std::function<void()> action);
    Routine& Wait(float seconds);

    const std::vector<Step>& Steps() const { return _steps; }

private:
    std::vector<Step> _steps;
};

// Lets the starter stop a running routine; stopping a finished one does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // The routine's running flag, which lives as long as the scene keeps the routine.
    explicit RoutineHandle(Handle<bool> running) : _running(running) {}

    bool IsRunning() const;
    void Stop();

private:
    Handle<bool> _running;
};

}  // namespace engine
