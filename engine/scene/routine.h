#pragma once
// A timed routine: steps run in order, with waits between them. Started on a component,
// it ends silently when that component is destroyed.

#include <functional>
#include <memory>
#include <vector>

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
    explicit RoutineHandle(std::weak_ptr<bool> running) : _running(std::move(running)) {}

    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<bool> _running;
};

}  // namespace engine
