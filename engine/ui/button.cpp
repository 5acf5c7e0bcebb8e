/*
 * Keeps a button in the UI system's member list while it is enabled and tints its graphic from its
 * state.
 */
#include "engine/ui/button.h"

#include "engine/scene/join_module.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_members.h"

namespace engine {

// An assigned TargetGraphic wins; a failed search for an own graphic is not remembered, so the
// next call searches again.
Graphic* Button::Target() {
    if (TargetGraphic) {
        return TargetGraphic.Get();
    }
    if (!_ownGraphic) {
        _ownGraphic = Object().GetComponent<Graphic>();
    }
    return _ownGraphic.Get();
}

void Button::ApplyTint() {
    Graphic* target = Target();
    if (target == nullptr) {
        return;
    }
    // Disabled is tested first, so it wins over a press still held.
    target->SetTint(!Interactable ? DisabledTint : _pressed ? PressedTint : NormalTint);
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
