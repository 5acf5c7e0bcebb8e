#pragma once
// A pressable element: fires Click when the pointer goes up over the element it went down on,
// if it is interactable, and tints its target graphic for normal, pressed and disabled.

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Component {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic;  // null: the graphic on the same object, if any
    Color NormalTint = Color::White();
    Color PressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    UiEvent Click{"Button click"};

    // Interactable, enabled and in an active hierarchy.
    bool CanClick() const { return Interactable && IsActiveAndEnabled(); }

    // Called by the UI system: whether the pointer holds this button down right now.
    void SetPressed(bool pressed) { _pressed = pressed; }
    // Puts the state's tint on the target graphic when it differs from the one there.
    void ApplyTint();
    // Called by the UI system on a completed press.
    virtual void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Graphic* Target() const;

    Membership _membership;  // in the UI system's members while enabled
    bool _pressed = false;
};

}  // namespace engine
