#pragma once
// The bonus caption that floats up over the in-game screen after a bonus goal and fades away.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/label.h"

namespace game {

class InfoText : public engine::Component {
public:
    engine::Ref<engine::Label> label;

    engine::Label* Label() const { return label.Get(); }

    // Shows, raises and fades the caption; a show may start while another runs.
    void Show(const char* caption);

private:
    void EndShow();

    // Where the caption rests, taken when no show runs: a show that starts while another
    // rises must not make the risen place the new rest.
    engine::Vector2 _rest{};
    int _runningShows = 0;
};

}  // namespace game
