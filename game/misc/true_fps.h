#pragma once
// The frame counter: every half second of real time, writes "{0} FPS" with the frames counted
// in that period into the label on its object.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace game {

class TrueFPS : public engine::Component {
public:
    static constexpr float FPSMeasurePeriod = 0.5f;

protected:
    void Start() override;
    void Update() override;

private:
    int _fpsAccumulator = 0;
    float _fpsNextPeriod = 0.0f;
    int _currentFps = 0;
    engine::Ref<engine::Label> _label;
};

}  // namespace game
