/*
 * Ties a component to its object and, through that, to the scene, which carries out enabling and
 * routines. Most calls need an attached object; SetEnabled and IsActiveAndEnabled also work
 * without one.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_impl.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

Scene& Component::GetScene() const {
    return _object->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Without an object only the flag is kept.
    if (_object != nullptr) {
        GetScene()._impl->Refresh(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _object != nullptr && _object->ActiveInHierarchy();
}

void Component::Update() {
    _updates = false;
    // Leaving in mid-walk is allowed, as the registry then only blanks the entry.
    _updateMembership.Leave();
}

void Component::LateUpdate() {
    _lateUpdates = false;
    _lateUpdateMembership.Leave();
}

RoutineHandle Component::StartRoutine(const Routine& routine) {
    return GetScene()._impl->StartRoutine(*this, routine);
}

void Component::StopAllRoutines() {
    GetScene()._impl->StopAllRoutines(*this);
}

}  // namespace engine
