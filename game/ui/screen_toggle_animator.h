#pragma once
// Shows a screen or panel when its toggle turns on and hides it when it turns off: the root
// grows from 0.96 to full size while everything under it fades in, and the reverse; a hidden
// screen ends inactive. A screen whose toggle is off when this wakes starts hidden.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"

namespace game {

class ScreenToggleAnimator : public engine::Component {
public:
    static constexpr float kDuration = 0.25f;
    static constexpr float kHiddenScale = 0.96f;

    // Set both before the behaviour wakes.
    engine::Ref<engine::Toggle> OnOffToggle;
    engine::Ref<engine::Transform> Screen;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Buttons re-tint their target graphic every frame, so their tints carry the fade.
    struct ButtonTints {
        engine::Ref<engine::Button> Button;
        engine::Color Normal;
        engine::Color Pressed;
        engine::Color Disabled;
    };

    void Show();
    void Hide();
    void AnimateTo(float visibility, bool deactivateAtEnd);
    // 0 hidden, 1 shown; fades through tints, so the graphics' own colours and fades stay.
    void SetVisibility(float visibility);
    // The graphics under the screen, collected again only after the scene's tree has changed.
    const std::vector<engine::Ref<engine::Graphic>>& Graphics();

    float _visibility = 1.0f;
    engine::TweenHandle _tween;
    std::vector<ButtonTints> _buttons;
    std::vector<engine::Ref<engine::Graphic>> _graphics;
    std::uint64_t _graphicsAtVersion = 0;
    engine::Subscription _turnedOn;
    engine::Subscription _turnedOff;
};

}  // namespace game
