/*
 * Turns the toggle's on and off events into a tween of one number, the visibility, from which the
 * screen's scale and the tints under it are worked out. Awake saves the buttons' own tints and
 * sets the starting look without a tween. After that Show activates the screen before fading it
 * in, while Hide leaves it active until its fade has completed.
 */
#include "game/ui/screen_toggle_animator.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/owned_tween.h"
#include "engine/ui/graphic.h"

namespace game {
namespace {

// Scales the colour's own alpha, so a tint of alpha 0.5 at visibility 0.5 becomes 0.25.
engine::Color Faded(const engine::Color& color, float visibility) {
    return color.WithAlpha(color.a * visibility);
}

}  // namespace

void ScreenToggleAnimator::Awake() {
    if (OnOffToggle.IsNull() || Screen.IsNull()) {
        throw std::logic_error("ScreenToggleAnimator: OnOffToggle and Screen must be set");
    }
    // Must come before the first SetVisibility, which overwrites these tints; each fade multiplies
    // the saved values, so fades do not build up.
    for (engine::Button* button : Screen->Object().GetComponentsInChildren<engine::Button>(true)) {
        _buttons.push_back({button, button->NormalTint, button->PressedTint, button->DisabledTint});
    }
    engine::Ref<ScreenToggleAnimator> self(this);
    _turnedOn = OnOffToggle->TurnedOn.SubscribeScoped([self] {
        if (self) {
            self->Show();
        }
    });
    _turnedOff = OnOffToggle->TurnedOff.SubscribeScoped([self] {
        if (self) {
            self->Hide();
        }
    });
    const bool shown = OnOffToggle->IsOn();
    SetVisibility(shown ? 1.0f : 0.0f);
    Screen->Object().SetActive(shown);
}

void ScreenToggleAnimator::OnDestroy() {
    _tween.Kill();
}

void ScreenToggleAnimator::Show() {
    if (!Screen) {
        return;
    }
    Screen->Object().SetActive(true);
    AnimateTo(1.0f, false);
}

void ScreenToggleAnimator::Hide() {
    if (!Screen) {
        return;
    }
    AnimateTo(0.0f, true);
}

void ScreenToggleAnimator::AnimateTo(float visibility, bool deactivateAtEnd) {
    _tween.Kill();
    engine::Ref<ScreenToggleAnimator> self(this);
    // Starts from the visibility reached so far: a hide turned back at 0.4 grows from 0.4 instead
    // of jumping to 0.
    _tween = engine::OwnedTween<float>(
        *this, [this] { return _visibility; }, [this](float value) { SetVisibility(value); },
        visibility, kDuration);
    if (deactivateAtEnd) {
        _tween.OnComplete([self] {
            if (self && self->Screen) {
                self->Screen->Object().SetActive(false);
            }
        });
    }
}

void ScreenToggleAnimator::SetVisibility(float visibility) {
    _visibility = visibility;
    // Visibility 0 gives 0.96, 0.5 gives 0.96 + 0.04 * 0.5 = 0.98, and 1 gives full size.
    const float scale = kHiddenScale + (1.0f - kHiddenScale) * visibility;
    Screen->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
    const engine::Color tint = engine::Color::White().WithAlpha(visibility);
    for (const engine::Ref<engine::Graphic>& graphic : Graphics()) {
        if (graphic) {
            graphic->SetTint(tint);
        }
    }
    for (const ButtonTints& tints : _buttons) {
        if (engine::Button* button = tints.Button.Get()) {
            button->NormalTint = Faded(tints.Normal, visibility);
            button->PressedTint = Faded(tints.Pressed, visibility);
            button->DisabledTint = Faded(tints.Disabled, visibility);
        }
    }
}

const std::vector<engine::Ref<engine::Graphic>>& ScreenToggleAnimator::Graphics() {
    const std::uint64_t version = GetScene().HierarchyVersion();
    if (version != _graphicsAtVersion) {
        _graphicsAtVersion = version;
        _graphics.clear();
        Screen->Object().ForEachComponentInChildren<engine::Graphic>(
            true, [this](engine::Graphic& graphic) { _graphics.emplace_back(graphic); });
    }
    return _graphics;
}

}  // namespace game
