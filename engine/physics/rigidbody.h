#pragma once
// A body moved by the Bullet world (dynamic) or by its transform (kinematic). Colliders on its
// object and on child objects without a nearer body form its compound shape.

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
class BodyShape;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    // Throws std::invalid_argument unless mass is positive and finite.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Kinematic bodies ignore impulses, as they are moved only by their transform.
    void AddImpulse(const Vector3& impulse);
    void AddTorqueImpulse(const Vector3& torqueImpulse);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void ApplyMassProperties();
    void ApplyContinuousDetection();

    PhysicsWorld* _world = nullptr;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _inBulletWorld = false;
    std::uint64_t _writtenVersion = 0;  // transform version after the world last wrote it
    std::unique_ptr<BodyShape> _shape;
    std::unique_ptr<btRigidBody> _body;
};

}  // namespace engine
