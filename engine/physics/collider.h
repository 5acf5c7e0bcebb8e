#pragma once
// Base of every collider: a shape on a scene object that joins the Bullet world while it is
// active and enabled, either as part of the nearest rigid body above it or as a static object.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class BodyShape;
struct StaticBody;

// One convex piece of a collider, already scaled, placed in the collider object's frame.
struct ColliderPiece {
    std::unique_ptr<btCollisionShape> Shape;
    Vector3 Position{0.0f};
    Quaternion Rotation = IdentityRotation();
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The nearest active and enabled rigid body on this object or a parent, or null.
    Rigidbody* AttachedRigidbody() const;

    // The shape at the given lossy scale, in this object's frame.
    virtual std::vector<ColliderPiece> BuildPieces(const Vector3& scale) const = 0;
    // Half of the thinnest dimension at the given scale; bounds how far a body may move in one
    // step before its motion is swept.
    virtual float SmallestExtent(const Vector3& scale) const = 0;

    // Grows whenever a shape setting changes, so the world rebuilds what holds it.
    std::uint64_t ShapeRevision() const { return _shapeRevision; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void MarkShapeChanged() { ++_shapeRevision; }
    // The value when it is positive and finite; otherwise throws std::invalid_argument naming it.
    static float RequirePositive(float value, const char* what);
    static float LargestAxis(const Vector3& scale);

private:
    friend class PhysicsWorld;
    friend class BodyShape;
    friend class ContactBook;

    PhysicsWorld* _world = nullptr;
    bool _isTrigger = false;
    std::uint64_t _shapeRevision = 1;
    std::uint64_t _id;
    // Which shape currently holds this collider's pieces: a body's or the standalone one.
    BodyShape* _holder = nullptr;
    std::unique_ptr<StaticBody> _standalone;
    Membership _membership;  // in the world's colliders
};

}  // namespace engine
