/*
 * Enabling enters the label in UiMembers::WorldLabels through _membership, which disabling uses to
 * leave.
 */
#include "engine/ui/world_label.h"

#include "engine/scene/join_module.h"
#include "engine/ui/ui_members.h"

namespace engine {

void WorldLabel::OnEnable() {
    JoinModule(*this, &UiMembers::WorldLabels, _membership);
}

void WorldLabel::OnDisable() {
    _membership.Leave();
}

}  // namespace engine
