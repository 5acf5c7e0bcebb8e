/*
 * Joins the pieces of several colliders into one Bullet compound shape and remembers how each
 * collider was placed when it was built. IsStale compares those placements with the current ones
 * to tell when Rebuild is due. Forget cuts a collider out of the records but leaves its pieces in
 * the shape until the next Rebuild or Clear. OwnerOfChild maps a compound child back to its
 * collider.
 */
#include "engine/physics/body_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kPlacementTolerance = 1e-5f;

bool SamePlacement(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(kPlacementTolerance)));
}

// A quaternion and its negation are the same rotation, with a dot product of -1, hence the
// absolute value.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - kPlacementTolerance;
}

}  // namespace

BodyShape::BodyShape(Rigidbody* body)
    : _body(body), _compound(std::make_unique<btCompoundShape>()) {}

BodyShape::~BodyShape() = default;

BodyShape::Placement BodyShape::PlacementOf(Collider& collider, const Transform& frame) const {
    const Transform& own = collider.GetTransform();
    Placement placement{&collider, collider.ShapeRevision(), own.LossyScale(), Vector3(0.0f),
                        IdentityRotation()};
    // A collider on the frame's own transform keeps an exact identity; computing it could leave
    // rounding errors that fail the exact comparison in Rebuild.
    if (&own != &frame) {
        const Quaternion inverseFrame = glm::inverse(frame.Rotation());
        placement.Position = inverseFrame * (own.Position() - frame.Position());
        placement.Rotation = inverseFrame * own.Rotation();
    }
    return placement;
}

void BodyShape::Rebuild(const std::vector<Collider*>& colliders, const Transform& frame) {
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> pieces;
    _childOwners.clear();
    _placements.clear();
    _smallestExtent = 0.0f;
    for (Collider* collider : colliders) {
        const Placement placement = PlacementOf(*collider, frame);
        const btTransform colliderFrame = ToBullet(placement.Rotation, placement.Position);
        for (ColliderPiece& piece : collider->BuildPieces(placement.Scale)) {
            compound->addChildShape(colliderFrame * ToBullet(piece.Rotation, piece.Position),
                                    piece.Shape.get());
            pieces.push_back(std::move(piece.Shape));
            // One entry per child, in child order: colliders with two pieces and one give owners
            // a, a, b, so child 2 belongs to b.
            _childOwners.push_back(collider);
        }
        const float extent = collider->SmallestExtent(placement.Scale);
        // The first collider sets the value, as a minimum with the initial 0 would stay 0. The
        // test must come before its placement is added.
        _smallestExtent = _placements.empty() ? extent : std::min(_smallestExtent, extent);
        _placements.push_back(placement);
        collider->_holder = this;
    }
    _single = nullptr;
    if (pieces.size() == 1 && compound->getChildTransform(0) == btTransform::getIdentity()) {
        _single = pieces.front().get();
    }
    // The compound only points at its children, so the old one is replaced before the pieces it
    // refers to are freed.
    _compound = std::move(compound);
    _pieces = std::move(pieces);
    _colliders = colliders;
}

void BodyShape::Clear() {
    _single = nullptr;
    _compound = std::make_unique<btCompoundShape>();
    _pieces.clear();
    _childOwners.clear();
    _colliders.clear();
    _placements.clear();
    _smallestExtent = 0.0f;
}

// Compares with the placements of the last Rebuild, so slow drift adds up until it passes the
// tolerance. Colliders that were not part of that Rebuild go unnoticed.
bool BodyShape::IsStale(const Transform& frame) const {
    for (const Placement& cached : _placements) {
        if (cached.Owner == nullptr) {
            return true;
        }
        const Placement now = PlacementOf(*cached.Owner, frame);
        if (now.ShapeRevision != cached.ShapeRevision || !SamePlacement(now.Scale, cached.Scale) ||
            !SamePlacement(now.Position, cached.Position) ||
            !SameRotation(now.Rotation, cached.Rotation)) {
            return true;
        }
    }
    return false;
}

void BodyShape::Forget(const Collider& collider) {
    // Set to null rather than erased, to keep the indices in step with the compound's children.
    std::replace(_childOwners.begin(), _childOwners.end(), const_cast<Collider*>(&collider),
                 static_cast<Collider*>(nullptr));
    std::erase(_colliders, &collider);
    for (Placement& placement : _placements) {
        if (placement.Owner == &collider) {
            placement.Owner = nullptr;
        }
    }
}

Collider* BodyShape::OwnerOfChild(int childIndex) const {
    if (childIndex >= 0 && childIndex < static_cast<int>(_childOwners.size())) {
        return _childOwners[static_cast<std::size_t>(childIndex)];
    }
    // Predictive contacts carry no child index; they can only be attributed when one collider
    // makes up the whole shape.
    return _colliders.size() == 1 ? _colliders.front() : nullptr;
}

}  // namespace engine
