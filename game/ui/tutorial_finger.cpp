/*
 * Plays the hint as one looping tween sequence: a slow pull down, a quick release and the finger's
 * return. Hide kills that loop and resets both images through a separate sequence of zero-length
 * tweens, and Show calls Hide first so that a new loop does not run beside an old one.
 */
#include "game/ui/tutorial_finger.h"

#include <stdexcept>
#include <string>

#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/links/required_part.h"

namespace game {
namespace {

// The lines stretch by the same 110 units that the finger travels, and over the same time, so they
// keep pace with it.
constexpr engine::Vector2 kLinesStretched{TutorialFinger::kLinesWidth, TutorialFinger::kPull};
constexpr engine::Vector2 kLinesRest{TutorialFinger::kLinesWidth, 0.0f};
constexpr float kFingerTopY = 0.0f;
constexpr float kFingerBottomY = -TutorialFinger::kPull;
constexpr float kFingerPressScale = 1.1f;

engine::RectTransform& RectOf(engine::Image& image) {
    auto* rect = image.Object().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("TutorialFinger: " + image.Object().Name() +
                               " has no RectTransform");
    }
    return *rect;
}

}  // namespace

void TutorialFinger::Show() {
    Hide();
    engine::Image& lines = Required(stretchLines, "TutorialFinger.stretchLines");
    engine::Image& hand = Required(finger, "TutorialFinger.finger");
    engine::RectTransform& linesRect = RectOf(lines);
    engine::RectTransform& handRect = RectOf(hand);
    engine::Transform& handTransform = hand.GetTransform();
    using engine::TransformTweens;
    using engine::UiTweens;
    _sequence = engine::TweenManager::Of(GetScene()).CreateSequence();
    // Each Append begins a new step and each Join runs alongside it: the pull takes 1 s, then the
    // lines snap back in 0.1 s while the finger swells to 1.1, then it shrinks and rises in 0.3 s.
    _sequence.Append(UiTweens::Fade(lines, 1.0f, 0.2f))
        .Join(UiTweens::Fade(hand, 1.0f, 0.2f))
        .Join(UiTweens::Size(linesRect, kLinesStretched, 1.0f))
        .Join(UiTweens::AnchorPosY(handRect, kFingerBottomY, 1.0f))
        .Append(UiTweens::Size(linesRect, kLinesRest, 0.1f))
        .Join(UiTweens::Fade(lines, 0.0f, 0.2f))
        .Join(TransformTweens::Scale(handTransform, kFingerPressScale, 0.1f))
        .Append(TransformTweens::Scale(handTransform, 1.0f, 0.1f))
        .Join(UiTweens::AnchorPosY(handRect, kFingerTopY, 0.3f))
        .SetLoops(-1);
}

void TutorialFinger::Hide() {
    _sequence.Kill();
    _sequence = {};
    engine::Image& lines = Required(stretchLines, "TutorialFinger.stretchLines");
    engine::Image& hand = Required(finger, "TutorialFinger.finger");
    using engine::TransformTweens;
    using engine::UiTweens;
    // Not kept in _sequence, so a later Kill of the loop does not cancel this reset.
    engine::TweenManager::Of(GetScene())
        .CreateSequence()
        .Append(UiTweens::Size(RectOf(lines), kLinesRest, 0.0f))
        .Join(UiTweens::Fade(lines, 0.0f, 0.0f))
        .Join(UiTweens::Fade(hand, 0.0f, 0.0f))
        .Join(TransformTweens::Scale(hand.GetTransform(), 1.0f, 0.0f))
        .Join(UiTweens::AnchorPosY(RectOf(hand), kFingerTopY, 0.0f));
}

}  // namespace game
