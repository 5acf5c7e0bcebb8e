/*
 * Each shortcut turns one property of a component into a getter and a setter and passes them to
 * OwnedTween with an end value and a duration. The component itself goes along as the owner, which
 * matters because the closures keep a bare pointer to it and must not run after it is gone. Tweens
 * that write the same field overlap: Fade and Color on one graphic both set its alpha, so the
 * later write in a frame wins.
 */
#include "engine/ui/ui_tweens.h"

#include <functional>

#include "engine/scene/scene.h"
#include "engine/tween/owned_tween.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// A float field of a component, read and written in place.
template <typename Target>
TweenHandle FieldTween(Target& target, float Target::*field, float end, float duration) {
    // The closures outlive this call, so they copy a pointer and the member pointer instead of
    // referring to the parameters.
    Target* t = &target;
    return OwnedTween<float>(
        target, [t, field] { return t->*field; }, [t, field](float value) { t->*field = value; },
        end, duration);
}

// Writes a single coordinate, 0 for x and 1 for y, so tweens of the two axes can run side by side
// with their own durations.
TweenHandle AnchorAxis(RectTransform& rect, int axis, float end, float duration) {
    RectTransform* target = &rect;
    return OwnedTween<float>(
        rect, [target, axis] { return target->AnchoredPosition[axis]; },
        [target, axis](float value) { target->AnchoredPosition[axis] = value; }, end, duration);
}

}  // namespace

TweenHandle UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* target = &graphic;
    return OwnedTween<float>(
        graphic, [target] { return target->Color.a; },
        [target](float value) { target->Color.a = value; }, alpha, duration);
}

TweenHandle UiTweens::Color(Graphic& graphic, const engine::Color& color, float duration) {
    Graphic* target = &graphic;
    return OwnedTween<engine::Color>(
        graphic, [target] { return target->Color; },
        [target](engine::Color value) { target->Color = value; }, color, duration);
}

TweenHandle UiTweens::AnchorPos(RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* target = &rect;
    return OwnedTween<Vector2>(
        rect, [target] { return target->AnchoredPosition; },
        [target](Vector2 value) { target->AnchoredPosition = value; }, end, duration);
}

TweenHandle UiTweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    return AnchorAxis(rect, 0, end, duration);
}

TweenHandle UiTweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    return AnchorAxis(rect, 1, end, duration);
}

TweenHandle UiTweens::Size(RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* target = &rect;
    return OwnedTween<Vector2>(
        rect, [target] { return target->SizeDelta; },
        [target](Vector2 value) { target->SizeDelta = value; }, end, duration);
}

TweenHandle UiTweens::CharacterColor(Label& label, int index, const engine::Color& color,
                                     float duration) {
    label.GetCharacterColor(index);  // throws for an index outside the text
    Label* target = &label;
    // Tested again at each read and write, because the label's text may be replaced by a shorter
    // one while the tween runs.
    auto inText = [target, index] { return index >= 0 && index < target->CharacterCount(); };
    return OwnedTween<engine::Color>(
        label,
        [target, index, inText] {
            // A character that is gone reads as the label's own colour, so the getter does not
            // throw in mid-tween.
            return inText() ? target->GetCharacterColor(index) : target->Color;
        },
        [target, index, inText](engine::Color value) {
            // The write is skipped but the tween is not ended here; if a later text reaches the
            // index again, that character is coloured once more.
            if (inText()) {
                target->SetCharacterColor(index, value);
            }
        },
        color, duration);
}

TweenHandle UiTweens::FillAmount(CircleShape& circle, float value, float duration) {
    return FieldTween(circle, &CircleShape::FillAmount, value, duration);
}

TweenHandle UiTweens::Thickness(CircleShape& circle, float value, float duration) {
    return FieldTween(circle, &CircleShape::Thickness, value, duration);
}

}  // namespace engine
