/*
 * Animates the ring's outline towards the filled or the empty thickness over kFillDuration; both
 * setters go through TweenThickness, which throws std::logic_error when circle is unset.
 */
#include "game/ui/progress_bar_point.h"

#include <stdexcept>

#include "engine/ui/ui_tweens.h"

namespace game {

void ProgressBarPoint::SetFilled() {
    TweenThickness(kFilledThickness);
}

void ProgressBarPoint::SetEmpty() {
    TweenThickness(kEmptyThickness);
}

void ProgressBarPoint::TweenThickness(float thickness) {
    engine::CircleShape* shape = circle.Get();
    if (shape == nullptr) {
        throw std::logic_error("ProgressBarPoint: circle is not set");
    }
    engine::UiTweens::Thickness(*shape, thickness, kFillDuration);
}

}  // namespace game
