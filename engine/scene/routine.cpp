#include "engine/scene/routine.h"

#include <stdexcept>

namespace engine {

Routine& Routine::Do(std::function<void()> action) {
    if (!action) {
        throw std::invalid_argument("Routine::Do: the action is empty");
    }
    _steps.push_back({std::move(action), 0.0f});
    return *this;
}

Routine& Routine::Wait(float seconds) {
    // A wait of zero (or less, or not a number) still lasts until a later frame.
    _steps.push_back({{}, seconds > 0.0f ? seconds : 0.0f});
    return *this;
}

bool RoutineHandle::IsRunning() const {
    const bool* running = _running.Get();
    return running != nullptr && *running;
}

void RoutineHandle::Stop() {
    if (bool* running = _running.Get()) {
        *running = false;
    }
}

}  // namespace engine
