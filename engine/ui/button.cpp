#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"

namespace engine {

void Button::ApplyTint() {
    Graphic* target = TargetGraphic ? TargetGraphic.Get() : Object().GetComponent<Graphic>();
    if (target == nullptr) {
        return;
    }
    target->SetTint(!Interactable ? DisabledTint : _pressed ? PressedTint : NormalTint);
}

void Button::OnClick() {
    Click.Invoke();
}

}  // namespace engine
