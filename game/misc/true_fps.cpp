#include "game/misc/true_fps.h"

#include <string>

#include "engine/scene/scene.h"
#include "game/links/required_part.h"

namespace game {

namespace {

float RealTime(const engine::Scene& scene) {
    return static_cast<float>(scene.Time().RealTimeSinceStart);
}

}  // namespace

void TrueFPS::Start() {
    _fpsNextPeriod = RealTime(GetScene()) + FPSMeasurePeriod;
    _label = &RequiredComponent<engine::Label>(Object());
}

void TrueFPS::Update() {
    ++_fpsAccumulator;
    const float now = RealTime(GetScene());
    if (now <= _fpsNextPeriod) {
        return;
    }
    _currentFps = static_cast<int>(static_cast<float>(_fpsAccumulator) / FPSMeasurePeriod);
    _fpsAccumulator = 0;
    _fpsNextPeriod += FPSMeasurePeriod;
    // After a stall (the window in the background) the next period starts now instead of
    // catching up one frame at a time.
    if (_fpsNextPeriod <= now) {
        _fpsNextPeriod = now + FPSMeasurePeriod;
    }
    Required(_label, "TrueFPS label").SetText(std::to_string(_currentFps) + " FPS");
}

}  // namespace game
