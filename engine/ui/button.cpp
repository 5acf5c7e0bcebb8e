#include "engine/ui/button.h"

#include "engine/scene/join_module.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_members.h"

namespace engine {

Graphic* Button::Target() const {
    return TargetGraphic ? TargetGraphic.Get() : Object().GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* target = Target();
    if (target == nullptr) {
        return;
    }
    const Color& tint = !Interactable ? DisabledTint : _pressed ? PressedTint : NormalTint;
    // Written only when the state's tint differs from the target's, so a steady frame leaves
    // the graphic, and the canvas drawn from it, untouched.
    if (target->Tint() != tint) {
        target->SetTint(tint);
    }
}

void Button::OnClick() {
    Click.Invoke();
}

void Button::OnEnable() {
    JoinModule(*this, &UiMembers::Buttons, _membership);
}

void Button::OnDisable() {
    _membership.Leave();
}

}  // namespace engine
