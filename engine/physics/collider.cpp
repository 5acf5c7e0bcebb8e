/*
 * Ties a collider's life to the physics world. Enabling looks up the scene's PhysicsWorld and
 * registers there; disabling, destruction and a trigger switch leave through _world, which the
 * world sets on joining and nulls on leaving. So a destructor that runs after OnDisable finds null
 * and does nothing.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/body_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Ids start at 1 and follow construction order; ContactBook compares them to decide which side of
// a pair comes first.
std::uint64_t NextColliderId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

Collider::Collider() : _id(NextColliderId()) {}

Collider::~Collider() {
    if (_world != nullptr) {
        _world->RemoveCollider(*this);
    }
}

float Collider::RequirePositive(float value, const char* what) {
    if (!std::isfinite(value) || value <= 0.0f) {
        throw std::invalid_argument(std::string(what) + " must be positive and finite, got " +
                                    std::to_string(value));
    }
    return value;
}

float Collider::LargestAxis(const Vector3& scale) {
    const Vector3 size = glm::abs(scale);
    return std::max({size.x, size.y, size.z});
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    // Solid and trigger colliders live in different Bullet objects, so re-enter the world.
    PhysicsWorld* world = _world;
    // RemoveCollider nulls _world and runs exit callbacks, so the local copy is what lets the
    // collider rejoin.
    if (world != nullptr) {
        world->RemoveCollider(*this);
    }
    _isTrigger = isTrigger;
    if (world != nullptr) {
        world->AddCollider(*this);
    }
}

// The walk starts at the collider's own object, and a disabled body is passed over in favour of
// one further up.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneObject* object = &Object(); object != nullptr;
         object = object->ParentObject()) {
        for (const auto& component : object->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* world = GetScene().GetService<PhysicsWorld>()) {
        world->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (_world != nullptr) {
        _world->RemoveCollider(*this);
    }
}

}  // namespace engine
