#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/body_shape.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

float RequireNonNegative(float value, const char* what) {
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(std::string(what) + " must be finite and not negative, got " +
                                    std::to_string(value));
    }
    return value;
}

// Bullet damps as (1 - d)^dt, so a drag above 1 is clamped to a full stop.
float ToBulletDamping(float drag) {
    return std::min(drag, 1.0f);
}

}  // namespace

Rigidbody::Rigidbody() : _shape(std::make_unique<BodyShape>(this)) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _shape->Shape());
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(_shape.get());
    _body->setDamping(ToBulletDamping(_drag), ToBulletDamping(_angularDrag));
    ApplyMassProperties();
}

Rigidbody::~Rigidbody() {
    if (_world != nullptr) {
        _world->RemoveRigidbody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        throw std::invalid_argument("Rigidbody mass must be positive and finite, got " +
                                    std::to_string(mass));
    }
    _mass = mass;
    ApplyMassProperties();
}

void Rigidbody::SetDrag(float drag) {
    _drag = RequireNonNegative(drag, "Rigidbody drag");
    _body->setDamping(ToBulletDamping(_drag), ToBulletDamping(_angularDrag));
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = RequireNonNegative(angularDrag, "Rigidbody angular drag");
    _body->setDamping(ToBulletDamping(_drag), ToBulletDamping(_angularDrag));
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    // Motion while kinematic came from the transform; a body let go starts from rest.
    _body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    _body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    ApplyMassProperties();
    if (_world != nullptr) {
        _world->RefileRigidbody(*this);
    }
}

Vector3 Rigidbody::Velocity() const {
    return FromBullet(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    _body->setLinearVelocity(ToBullet(velocity));
}

Vector3 Rigidbody::AngularVelocity() const {
    return FromBullet(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    _body->setAngularVelocity(ToBullet(angularVelocity));
}

void Rigidbody::AddImpulse(const Vector3& impulse) {
    if (_isKinematic) {
        return;
    }
    _body->applyCentralImpulse(ToBullet(impulse));
}

void Rigidbody::AddTorqueImpulse(const Vector3& torqueImpulse) {
    if (_isKinematic) {
        return;
    }
    _body->applyTorqueImpulse(ToBullet(torqueImpulse));
}

void Rigidbody::OnEnable() {
    if (auto* world = GetScene().GetService<PhysicsWorld>()) {
        world->AddRigidbody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (_world != nullptr) {
        _world->RemoveRigidbody(*this);
    }
}

void Rigidbody::ApplyMassProperties() {
    if (_isKinematic) {
        _body->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        _body->setCollisionFlags(_body->getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(1.0f, 1.0f, 1.0f);
        if (!_shape->IsEmpty()) {
            _shape->Shape()->calculateLocalInertia(_mass, inertia);
        }
        _body->setMassProps(_mass, inertia);
        _body->setCollisionFlags(_body->getCollisionFlags() &
                                 ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Bullet wakes no sleeper when the static collider under it moves or leaves, so a ball
    // would hang in the air; bodies stay awake instead.
    _body->forceActivationState(DISABLE_DEACTIVATION);
    _body->updateInertiaTensor();
    ApplyContinuousDetection();
}

void Rigidbody::ApplyContinuousDetection() {
    // Sweeping whenever a step moves the body by more than half its thinnest part keeps a
    // fast small ball from passing through a ring or a thin board between two steps.
    const float extent = _isKinematic ? 0.0f : _shape->SmallestExtent();
    _body->setCcdMotionThreshold(0.5f * extent);
    _body->setCcdSweptSphereRadius(0.9f * extent);
}

}  // namespace engine
