/*
 * Keeps each transform's local values as the source of truth and derives world placement from them
 * on demand. A setter that changes a value calls MarkDirty, which stamps a version and invalidates
 * cached matrices down the tree; LocalToWorld later rebuilds them from the topmost stale parent
 * downwards. World setters convert their argument into the parent's space and pass it to the local
 * setters, so changes share one path. SetParent instead writes the local fields itself after the
 * scene has moved the object, then marks it dirty once. Sibling order lives in the parent's child
 * list, or in the scene's roots for a transform without a parent.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_impl.h"

namespace engine {
namespace {

// One clock for every transform: a change stamps the changed transform with the next tick, so
// the newest stamp along a chain of parents only ever grows.
std::uint64_t versionClock = 0;

// A length of zero or NaN fails the test and yields the identity, so no division by zero reaches a
// stored rotation.
Quaternion Normalized(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    return length > 0.0f ? rotation / length : IdentityRotation();
}

// Moves the element at `from` to `to` (clamped), keeping the order of the others.
template <typename T>
void MoveTo(std::vector<T>& items, std::size_t from, int to) {
    // Besides rejecting a bad index, this rules out an empty list, for which the upper clamp bound
    // below would be -1, under the lower one.
    if (from >= items.size()) {
        return;
    }
    const std::size_t target =
        static_cast<std::size_t>(std::clamp(to, 0, static_cast<int>(items.size()) - 1));
    if (target < from) {
        // Moving d in [a, b, c, d] from 3 to 1 rotates the range b..d so that d comes first,
        // giving [a, d, b, c].
        std::rotate(items.begin() + static_cast<std::ptrdiff_t>(target),
                    items.begin() + static_cast<std::ptrdiff_t>(from),
                    items.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    } else if (target > from) {
        // Moving a in [a, b, c, d] from 0 to 2 rotates the range a..c left by one, giving [b, c,
        // a, d].
        std::rotate(items.begin() + static_cast<std::ptrdiff_t>(from),
                    items.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    items.begin() + static_cast<std::ptrdiff_t>(target) + 1);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Local placement

void Transform::SetLocalPosition(const Vector3& position) {
    // Setting an equal value leaves the version and the cached matrices below untouched, so
    // observers of WorldVersion see no change.
    if (position != _localPosition) {
        _localPosition = position;
        MarkDirty();
    }
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    const Quaternion normalized = Normalized(rotation);
    // The comparison comes after normalizing, as the stored value is of unit length; a scaled copy
    // of the current rotation could otherwise count as a change.
    if (normalized != _localRotation) {
        _localRotation = normalized;
        MarkDirty();
    }
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale != _localScale) {
        _localScale = scale;
        MarkDirty();
    }
}

Vector3 Transform::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

// ---------------------------------------------------------------------------------------------
// World placement

Vector3 Transform::Position() const {
    // The fourth column of an affine matrix holds its translation, which is where the local origin
    // lands in the world.
    return Vector3(LocalToWorld()[3]);
}

void Transform::SetPosition(const Vector3& position) {
    // The parent's inverse matrix undoes its translation, rotation and scale together: under an
    // unrotated parent at x = 10 with scale 2, world x = 16 is stored as local x = 3.
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

// Multiplies the local rotations up the chain instead of extracting one from the matrix, where
// scale and shear are mixed in.
Quaternion Transform::Rotation() const {
    Quaternion rotation = _localRotation;
    for (const Transform* parent = _parent; parent != nullptr; parent = parent->_parent) {
        // The parent goes on the left because its turn applies after the child's own.
        rotation = parent->_localRotation * rotation;
    }
    // Each product adds rounding error, so the result is brought back to unit length once at the
    // end.
    return Normalized(rotation);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Solves parent * local = world for local. With a parent turned 90 degrees and a wanted 120
    // about the same axis, the local turn becomes 30.
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(FromEuler(degrees));
}

Vector3 Transform::LossyScale() const {
    // The world matrix's rotation-and-scale part, rotated back: its diagonal is the scale.
    const glm::mat3 rotationScale(LocalToWorld());
    // The transpose of a pure rotation matrix is its inverse, so this strips the world rotation.
    // Shear from rotated, unevenly scaled parents remains off the diagonal and is dropped by the
    // next line.
    const glm::mat3 unrotated = glm::transpose(glm::mat3_cast(Rotation())) * rotationScale;
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

Vector3 Transform::Forward() const {
    return Rotation() * kForward;
}
Vector3 Transform::Up() const {
    return Rotation() * kUp;
}
Vector3 Transform::Right() const {
    return Rotation() * kRight;
}

// Rebuilds the matrix only when stale. The recursive call refreshes stale parents first, so a
// clean transform has only clean ancestors, the rule MarkDirty's early stop depends on.
Matrix4 Transform::LocalToWorld() const {
    if (_dirty) {
        // Read from right to left: scale, then rotate, then translate. Without rotation, local x =
        // 1 with scale 2 and position 5 lands at 7; another order would scale or turn the offset
        // too.
        const Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) *
                              glm::mat4_cast(_localRotation) *
                              glm::scale(Matrix4(1.0f), _localScale);
        _localToWorld = _parent != nullptr ? _parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Matrix4 Transform::WorldToLocal() const {
    // Computed afresh on each call, unlike the cached forward matrix. It needs a non-zero scale
    // along the whole chain, since a singular matrix has no inverse.
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // The fourth component of 1 lets the matrix's translation apply to the point.
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    // Uses the rotation alone, so position and scale have no influence and the vector keeps its
    // length.
    return Rotation() * local;
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion turn = FromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own, already rotated axes.
        SetLocalRotation(_localRotation * turn);
    } else {
        // Multiplying on the left turns about the world axes; SetRotation then takes the parent's
        // part out again.
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (glm::length(axis) <= 0.0f) {
        return;  // no axis, no turn
    }
    const Quaternion turn = AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

// Callers can keep the returned value and compare it later. A parent's change is found by walking
// up, so children need no stamp of their own: own stamp 5 under a parent at 9 gives 9.
std::uint64_t Transform::WorldVersion() const {
    std::uint64_t version = _version;
    for (const Transform* parent = _parent; parent != nullptr; parent = parent->_parent) {
        version = std::max(version, parent->_version);
    }
    return version;
}

void Transform::MarkDirty() {
    // The stamp comes before the walk and even for a transform that is already dirty; otherwise a
    // second change before the next matrix read would go unnoticed by WorldVersion.
    _version = ++versionClock;
    // A stale matrix has stale matrices below it, so a dirty transform ends the walk.
    auto invalidate = [](auto& self, Transform& transform) -> void {
        if (transform._dirty) {
            return;
        }
        transform._dirty = true;
        for (Transform* child : transform._children) {
            self(self, *child);
        }
    };
    invalidate(invalidate, *this);
}

// ---------------------------------------------------------------------------------------------
// Parent and children

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject& object = Object();
    // All checks come before the first change, so a throwing call leaves the tree as it was.
    if (object._released) {
        throw std::logic_error("SetParent: object '" + object.Name() + "' has been destroyed");
    }
    if (parent != nullptr) {
        SceneObject& parentObject = parent->Object();
        if (&parentObject.GetScene() != &object.GetScene()) {
            throw std::invalid_argument("SetParent: '" + parentObject.Name() +
                                        "' belongs to another scene");
        }
        if (parentObject._released) {
            throw std::invalid_argument("SetParent: the parent '" + parentObject.Name() +
                                        "' has been destroyed");
        }
        // IsChildOf counts the transform itself, so this one test rejects both self-parenting and
        // cycles, which would make the walks up the parents endless.
        if (parent->IsChildOf(*this)) {
            throw std::invalid_argument("SetParent: '" + object.Name() +
                                        "' cannot be put under itself or its own child '" +
                                        parentObject.Name() + "'");
        }
    }
    // The world placement cannot change here, so only the order among the siblings is updated.
    if (parent == _parent) {
        SetAsLastSibling();
        return;
    }

    // Read while the old parent is still linked; after the move these calls would answer for the
    // new chain.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    Scene::Impl& scene = *object.GetScene()._impl;
    scene.Attach(scene.Detach(object), parent);

    if (worldPositionStays) {
        // The fields are written directly so that one MarkDirty covers all three. Only the
        // parent's matrix is read before it, never this object's stale one.
        _localPosition =
            parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        _localRotation = parent != nullptr
                             ? Normalized(glm::inverse(parent->Rotation()) * worldRotation)
                             : worldRotation;
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // No local scale can restore a size under a zero parent scale, so that axis keeps its
            // old local value. Otherwise world scale 6 under a parent of 2 gives 3.
            if (parentScale[axis] != 0.0f) {
                _localScale[axis] = worldScale[axis] / parentScale[axis];
            }
        }
    }
    // Needed even when the local values are unchanged, because the chain above is new. The fresh
    // tick also exceeds the old parent's stamp, so WorldVersion still grows.
    MarkDirty();

    // Under a parent that is leaving, the object leaves with it; one that is leaving goes at
    // the end of the frame wherever it now is.
    if (parent != nullptr && parent->Object()._destroyed) {
        scene.MarkDestroyed(object);
    }
    if (object._destroyed) {
        scene.Destroy(object);
    }
    scene.RefreshTree(object);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* transform = this; transform != nullptr; transform = transform->_parent) {
        if (transform == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range("GetChild: '" + Object().Name() + "' has no child " +
                                std::to_string(index) + " (it has " + std::to_string(ChildCount()) +
                                ")");
    }
    return *_children[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (_parent != nullptr) {
        const auto& siblings = _parent->_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) -
                                siblings.begin());
    }
    const auto& roots = Object().GetScene()._impl->Roots();
    const auto found = std::find_if(roots.begin(), roots.end(),
                                    [this](const auto& root) { return root->_transform == this; });
    // A transform missing from the roots reports 0, the same as the first root.
    return found == roots.end() ? 0 : static_cast<int>(found - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    const auto from = static_cast<std::size_t>(SiblingIndex());
    Scene::Impl& scene = *Object().GetScene()._impl;
    if (_parent != nullptr) {
        MoveTo(_parent->_children, from, index);
    } else if (!Object()._released) {
        MoveTo(scene.Roots(), from, index);
    }
    scene.TreeChanged();
}

void Transform::SetAsLastSibling() {
    const int count = _parent != nullptr
                          ? _parent->ChildCount()
                          : static_cast<int>(Object().GetScene()._impl->Roots().size());
    // The count includes this transform, so the last index is one less; MoveTo clamps or ignores
    // what an empty list produces.
    SetSiblingIndex(count - 1);
}

}  // namespace engine
