/*
 * Adds a label to the scene's UiSystem on enable and removes it on disable; without that service
 * both do nothing.
 */
#include "engine/ui/world_label.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace engine {

void WorldLabel::OnEnable() {
    if (auto* ui = GetScene().GetService<UiSystem>()) {
        ui->AddWorldLabel(*this);
    }
}

void WorldLabel::OnDisable() {
    if (auto* ui = GetScene().GetService<UiSystem>()) {
        ui->RemoveWorldLabel(*this);
    }
}

}  // namespace engine
