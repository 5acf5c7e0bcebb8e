#pragma once
// Base of everything attached to a scene object: transforms, behaviours, colliders, renderers.
// Hooks run in the scene's frame steps; each call is guarded so a throw ends only that call.

#include <memory>

#include "engine/core/lifetime.h"
#include "engine/scene/ref.h"
#include "engine/scene/registry.h"
#include "engine/scene/routine.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    // Ends when the last owner lets go, so a Ref to the component reads null from then on.
    LifeHandle Life() const { return _lifetime.Handle(); }
    Scene& GetScene() const;

    bool IsEnabled() const { return _enabled; }
    // Runs OnEnable or OnDisable when the effective state changes.
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine's leading actions now, the rest after its waits, in the routine step.
    RoutineHandle StartRoutine(const Routine& routine);
    void StopAllRoutines();

    // Physics reports, delivered by the physics world on the collider's and the body's object.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

protected:
    // Lifecycle hooks. Awake runs once when the component first becomes part of an active
    // hierarchy (after a template's whole tree is built); Start runs before its first Update.
    // The base Update and LateUpdate tell the scene that the component has none, so its passes
    // leave it out from then on; an override does not call them.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* _object = nullptr;
    Lifetime _lifetime;
    // In the scene's start, update and late update passes while OnEnable holds, until each is
    // done with it.
    Membership _startMembership;
    Membership _updateMembership;
    Membership _lateUpdateMembership;
    bool _enabled = true;
    bool _updates = true;
    bool _lateUpdates = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableNotified = false;
    bool _destroyNotified = false;
};

}  // namespace engine
