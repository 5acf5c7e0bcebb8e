#pragma once
// Tween shortcuts for graphics, layout rectangles, label characters and circle shapes. Each
// finds the scene's TweenManager and makes the component its target, so it dies with it.

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Graphic;
class RectTransform;
class Label;
class CircleShape;

class UiTweens {
public:
    // Alpha only; the colour channels stay as they are at each step.
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    static TweenHandle Color(Graphic& graphic, const engine::Color& color, float duration);
    static TweenHandle AnchorPos(RectTransform& rect, const Vector2& end, float duration);
    static TweenHandle AnchorPosX(RectTransform& rect, float end, float duration);
    static TweenHandle AnchorPosY(RectTransform& rect, float end, float duration);
    static TweenHandle Size(RectTransform& rect, const Vector2& end, float duration);
    // Throws std::out_of_range for an index outside the text; stops writing once a new text
    // no longer has that character.
    static TweenHandle CharacterColor(Label& label, int index, const engine::Color& color,
                                      float duration);
    static TweenHandle FillAmount(CircleShape& circle, float value, float duration);
    static TweenHandle Thickness(CircleShape& circle, float value, float duration);
};

}  // namespace engine
