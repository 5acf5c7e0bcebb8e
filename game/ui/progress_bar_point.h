#pragma once
// One point of the progress bar's row: a ring whose outline thickens when the point is filled.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/circle_shape.h"

namespace game {

class ProgressBarPoint : public engine::Component {
public:
    static constexpr float kFilledThickness = 30.0f;
    static constexpr float kEmptyThickness = 7.0f;
    static constexpr float kFillDuration = 0.3f;

    engine::Ref<engine::CircleShape> circle;

    void SetFilled();
    void SetEmpty();

private:
    void TweenThickness(float thickness);
};

}  // namespace game
