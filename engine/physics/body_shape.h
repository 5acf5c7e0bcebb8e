#pragma once
// The compound shape of one Bullet object, built from the pieces of its colliders, and which
// collider each compound child came from (contact points name children by index).

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class BodyShape {
public:
    explicit BodyShape(Rigidbody* body = nullptr);
    ~BodyShape();
    BodyShape(const BodyShape&) = delete;
    BodyShape& operator=(const BodyShape&) = delete;

    // Rebuilds the compound from colliders placed relative to frame (position and rotation).
    void Rebuild(const std::vector<Collider*>& colliders, const Transform& frame);
    // True when a collider's shape, scale or placement relative to frame has changed.
    bool IsStale(const Transform& frame) const;
    // Back to an empty compound, holding no collider.
    void Clear();
    // Drops a collider that is leaving, so no child points at it any more.
    void Forget(const Collider& collider);

    // The single piece itself when it sits at the frame's origin, since Bullet sweeps only
    // convex shapes for continuous detection; otherwise the compound.
    btCollisionShape* Shape() const { return _single != nullptr ? _single : _compound.get(); }
    bool IsEmpty() const { return _pieces.empty(); }
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    Collider* OwnerOfChild(int childIndex) const;
    Rigidbody* Body() const { return _body; }
    // Smallest extent over the colliders, or 0 when there are none.
    float SmallestExtent() const { return _smallestExtent; }

private:
    struct Placement {
        Collider* Owner;
        std::uint64_t ShapeRevision;
        Vector3 Scale;
        Vector3 Position;
        Quaternion Rotation;
    };

    Placement PlacementOf(Collider& collider, const Transform& frame) const;

    Rigidbody* _body;
    std::unique_ptr<btCompoundShape> _compound;
    btCollisionShape* _single = nullptr;
    std::vector<std::unique_ptr<btCollisionShape>> _pieces;
    std::vector<Collider*> _childOwners;
    std::vector<Collider*> _colliders;
    std::vector<Placement> _placements;
    float _smallestExtent = 0.0f;
};

// A collider standing on its own in the Bullet world: static, or a trigger.
struct StaticBody {
    StaticBody() {
        Object.setCollisionShape(Shape.Shape());
        Object.setUserPointer(&Shape);
    }
    BodyShape Shape;
    btCollisionObject Object;
    int Layer = 0;
    // The collider's placement and shape as last handed to Bullet.
    std::uint64_t SyncedWorldVersion = 0;
    std::uint64_t SyncedShapeRevision = 0;
};

}  // namespace engine
