/*
 * Runs Bullet in fixed steps and keeps it in agreement with the scene. Step turns frame time into
 * whole fixed steps; each one copies changed layers, ownership, shapes and poses into Bullet,
 * simulates, writes the poses of non-kinematic bodies back, moves the cloths and then reports
 * contacts. Adding a collider or body only registers it and marks the topology dirty; its Bullet
 * object follows in the next step's ResolveTopology. There a collider goes either into the shape
 * of the nearest registered body or into a static object of its own, and a trigger gets the
 * latter. Saved version numbers tell which transforms changed since the last copy.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/body_shape.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Broadphase pairs pass when each side's layer is in the other's mask; two bodies that
// nothing moves (static or kinematic) never need contacts.
class LayerFilter final : public btOverlapFilterCallback {
public:
    // An installed filter callback replaces Bullet's own group and mask test, so that test has to
    // be repeated here. Both directions must agree: one side masking out the other is enough to
    // drop the pair.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        // Bullet keeps the collision object itself as the client object of its broadphase proxy,
        // which makes these casts valid.
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !(objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject());
    }
};

void RequireLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        throw std::out_of_range("Physics layer " + std::to_string(layer) + " is outside 0.." +
                                std::to_string(Layers::kCount - 1));
    }
}

// Carries no scale, since Bullet poses have none; collider pieces are built already scaled.
btTransform PoseOf(const Transform& transform) {
    return ToBullet(transform.Rotation(), transform.Position());
}

}  // namespace

// The Bullet world keeps plain pointers to the dispatcher, broadphase, solver and configuration,
// so these have to be built before it and outlive it. The same holds for the filter handed to the
// pair cache.
PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<LayerFilter>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get())) {
    // Every bit set: all layers collide with each other until SetLayerCollision clears a pair.
    _layerMasks.fill(~0u);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(ToBullet(_gravity));
    // Bodies stay awake and so get new bounds every step; a static collider gets them from
    // SyncStandalone when it moves, so the colliders at rest cost nothing.
    _world->setForceUpdateAllAabbs(false);
}

// Bodies, colliders and cloths may live longer than the world, so each is taken out of Bullet and
// its back pointer cleared. A later Remove call then sees another world than its own and returns
// at once.
PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* body : _rigidbodies) {
        if (body->_inBulletWorld) {
            _world->removeRigidBody(body->_body.get());
            body->_inBulletWorld = false;
        }
        body->_world = nullptr;
    }
    _colliders.ForEach([this](Collider& collider) {
        DestroyStandalone(collider);
        collider._holder = nullptr;
        collider._world = nullptr;
    });
    for (Cloth* cloth : _cloths) {
        cloth->_world = nullptr;
    }
}

// Kept in two places: Bullet applies its copy to the bodies, while _gravity is what FixedStep
// hands to the cloths.
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBullet(gravity));
}

void PhysicsWorld::SetFixedTimeStep(float step) {
    if (!std::isfinite(step) || step <= 0.0f) {
        throw std::invalid_argument("Physics fixed time step must be positive and finite, got " +
                                    std::to_string(step));
    }
    _fixedTimeStep = step;
}

int PhysicsWorld::Step(float frameSeconds) {
    if (!std::isfinite(frameSeconds) || frameSeconds < 0.0f) {
        throw std::invalid_argument("Physics frame time must be finite and not negative, got " +
                                    std::to_string(frameSeconds));
    }
    _accumulator += frameSeconds;
    // A frame of exactly n steps must run n steps despite rounding in the sum.
    const double due = _fixedTimeStep * (1.0 - 1e-4);
    int steps = 0;
    while (_accumulator >= due && steps < kMaxStepsPerFrame) {
        FixedStep();
        // The tolerance lets a step run slightly early, which would leave a tiny negative rest:
        // 0.019999 passes for a step of 0.02 and gives -0.000001. Clamping to zero keeps that debt
        // from building up.
        _accumulator = std::max(0.0, _accumulator - _fixedTimeStep);
        ++steps;
    }
    // A full step still due here means the cap was hit. The backlog is dropped, so a slow frame
    // makes the simulation lag instead of loading the following frames with ever more steps.
    if (_accumulator >= due) {
        _accumulator = 0.0;
    }
    return steps;
}

// Changes both masks so that the table stays symmetric; LayersCollide reads just one side and
// relies on that. Objects already in Bullet keep their old masks until the next step files them
// again.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    RequireLayer(layerA);
    RequireLayer(layerB);
    auto& maskA = _layerMasks[static_cast<std::size_t>(layerA)];
    auto& maskB = _layerMasks[static_cast<std::size_t>(layerB)];
    maskA = collide ? maskA | Layers::Mask(layerB) : maskA & ~Layers::Mask(layerB);
    maskB = collide ? maskB | Layers::Mask(layerA) : maskB & ~Layers::Mask(layerA);
    _layersDirty = true;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    RequireLayer(layerA);
    RequireLayer(layerB);
    return (_layerMasks[static_cast<std::size_t>(layerA)] & Layers::Mask(layerB)) != 0;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._world == this) {
        return;
    }
    JoinScene(collider);
    collider._world = this;
    _colliders.Join(collider, collider._membership);
    _topologyDirty = true;
}

// Remembers the scene whose hierarchy version HierarchyChanged watches.
void PhysicsWorld::JoinScene(const Component& component) {
    _scene = &component.GetScene();
}

void PhysicsWorld::ForgetSceneIfEmpty() {
    // The world may outlive the scene once nothing of it is left.
    if (_colliders.Count() == 0 && _rigidbodies.empty()) {
        _scene = nullptr;
    }
}

// The order matters. Touching pairs are ended first, then the collider leaves whichever shape
// holds it, and the exits are delivered last, because their callbacks may call back into this
// world and must find the collider fully gone.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._world != this) {
        return;
    }
    _contacts.EndPairsOf(collider);
    DestroyStandalone(collider);
    // DestroyStandalone has already cleared the holder of a standalone collider, so this branch is
    // for one that sits in a body's shape.
    if (collider._holder != nullptr) {
        collider._holder->Forget(collider);
        collider._holder = nullptr;
    }
    collider._membership.Leave();
    collider._world = nullptr;
    _topologyDirty = true;
    ForgetSceneIfEmpty();
    _contacts.Deliver();
}

void PhysicsWorld::AddRigidbody(Rigidbody& body) {
    if (body._world == this) {
        return;
    }
    JoinScene(body);
    body._world = this;
    // SyncRigidbody compares this with the transform's version, so a version written back during
    // an earlier stay in the world must not linger.
    body._writtenVersion = 0;
    _rigidbodies.push_back(&body);
    _topologyDirty = true;
}

// The body's colliders stay registered but lose their holder. The dirty topology makes the next
// step give them to a body further up or to static objects of their own.
void PhysicsWorld::RemoveRigidbody(Rigidbody& body) {
    if (body._world != this) {
        return;
    }
    RemoveFromBullet(*body._body);
    body._inBulletWorld = false;
    for (Collider* collider : body._shape->Colliders()) {
        collider->_holder = nullptr;
    }
    body._shape->Clear();
    // Points the Bullet body at whatever shape the cleared BodyShape now offers, so it does not
    // keep the previous one.
    body._body->setCollisionShape(body._shape->Shape());
    std::erase(_rigidbodies, &body);
    body._world = nullptr;
    _topologyDirty = true;
    ForgetSceneIfEmpty();
}

void PhysicsWorld::AddCloth(Cloth& cloth) {
    if (cloth._world == this) {
        return;
    }
    cloth._world = this;
    _cloths.push_back(&cloth);
}

void PhysicsWorld::RemoveCloth(Cloth& cloth) {
    if (cloth._world != this) {
        return;
    }
    std::erase(_cloths, &cloth);
    cloth._world = nullptr;
}

// Bullet takes group and mask when an object is added, so a new layer or mask needs a removal and
// a fresh add. Does nothing for a body not yet in Bullet, which will be added with current values
// anyway.
void PhysicsWorld::RefileRigidbody(Rigidbody& body) {
    if (body._world == this && body._inBulletWorld) {
        RemoveFromBullet(*body._body);
        AddToBullet(*body._body, body.Object().Layer());
    }
}

// Cloths run after the write-back, so they see the poses of this step. Contact callbacks run last,
// when the loops over bodies and cloths are done, so a callback may add or remove either without
// disturbing them.
void PhysicsWorld::FixedStep() {
    ++_stepIndex;
    SyncIntoBullet();
    // Zero substeps makes Bullet advance by exactly the given time in one go, without its own
    // accumulator or interpolation; Step already does the splitting.
    _world->stepSimulation(_fixedTimeStep, 0, _fixedTimeStep);
    WriteBackTransforms();
    for (Cloth* cloth : _cloths) {
        cloth->Simulate(_fixedTimeStep, _gravity);
    }
    CollectTouches();
    _contacts.EndStep();
    _contacts.Deliver();
}

// Ownership is settled before the poses, so that the loops below work on bodies and static objects
// that already hold the right colliders.
void PhysicsWorld::SyncIntoBullet() {
    if (_layersDirty) {
        _layersDirty = false;
        ReaddAll();
    }
    if (_topologyDirty || HierarchyChanged()) {
        _topologyDirty = false;
        ResolveTopology();
    }
    for (Rigidbody* body : _rigidbodies) {
        SyncRigidbody(*body);
    }
    _colliders.ForEach([this](Collider& collider) {
        if (collider._standalone != nullptr) {
            SyncStandalone(collider);
        }
    });
}

// The search starts at the collider's own object and climbs, so the nearest body wins. A body not
// registered with this world is passed over and the search goes on above it.
Rigidbody* PhysicsWorld::RegisteredBodyAbove(const Collider& collider) const {
    for (const SceneObject* object = &collider.Object(); object != nullptr;
         object = object->ParentObject()) {
        for (const auto& component : object->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->_world == this) {
                return body;
            }
        }
    }
    return nullptr;
}

bool PhysicsWorld::HierarchyChanged() const {
    // A collider moved under another body (or out from under one) must change hands.
    return _scene != nullptr && _scene->HierarchyVersion() != _resolvedTreeVersion;
}

// Works in two passes: first each collider's owner is found and its standalone object created or
// dropped, then each body's wanted list is compared with what its shape holds. When a collider
// moves from body A to body B, both lists differ and both are rebuilt, while other bodies keep
// their shapes and contacts.
void PhysicsWorld::ResolveTopology() {
    if (_scene != nullptr) {
        _resolvedTreeVersion = _scene->HierarchyVersion();
    }
    _owners.clear();
    _colliders.ForEach([this](Collider& collider) {
        Rigidbody* owner = collider.IsTrigger() ? nullptr : RegisteredBodyAbove(collider);
        _owners.emplace_back(&collider, owner);
        if (owner != nullptr) {
            // This also clears the collider's holder, so it has to come before the second pass,
            // where the body takes the collider in.
            DestroyStandalone(collider);
        } else if (collider._standalone == nullptr) {
            CreateStandalone(collider);
        }
    });
    for (Rigidbody* body : _rigidbodies) {
        _wanted.clear();
        for (const auto& [collider, owner] : _owners) {
            if (owner == body) {
                _wanted.push_back(collider);
            }
        }
        // The first test matters for a new body without colliders: its empty lists match, yet it
        // still has to enter Bullet.
        if (!body->_inBulletWorld || _wanted != body->_shape->Colliders()) {
            RebuildRigidbody(*body, _wanted);
        }
    }
}

// The body is out of Bullet while its shape changes, which discards cached pairs and contacts that
// refer to the old child shapes. Mass properties are applied once the new shape is set and before
// the body goes back in.
void PhysicsWorld::RebuildRigidbody(Rigidbody& body, const std::vector<Collider*>& colliders) {
    if (body._inBulletWorld) {
        RemoveFromBullet(*body._body);
    }
    body._shape->Rebuild(colliders, body.GetTransform());
    body._body->setCollisionShape(body._shape->Shape());
    body.ApplyMassProperties();
    AddToBullet(*body._body, body.Object().Layer());
    body._inBulletWorld = true;
}

void PhysicsWorld::SyncRigidbody(Rigidbody& body) {
    Transform& transform = body.GetTransform();
    btRigidBody& bullet = *body._body;
    // The group stored in the broadphase proxy is the layer the body was filed under, so a
    // mismatch reveals a layer change without a separate record.
    if (bullet.getBroadphaseHandle() != nullptr &&
        bullet.getBroadphaseHandle()->m_collisionFilterGroup !=
            static_cast<int>(Layers::Mask(body.Object().Layer()))) {
        RefileRigidbody(body);
    }
    if (body._shape->IsStale(transform)) {
        RebuildRigidbody(body, body._shape->Colliders());
    }
    // The interpolation pose is left alone here: Bullet measures the kinematic velocity from it to
    // the new world pose.
    if (body._isKinematic) {
        // Bullet derives the kinematic velocity from this pose, so pushed bodies move with it.
        bullet.setWorldTransform(PoseOf(transform));
    } else if (transform.WorldVersion() != body._writtenVersion) {
        const btTransform pose = PoseOf(transform);
        bullet.setWorldTransform(pose);
        bullet.setInterpolationWorldTransform(pose);
    }
}

void PhysicsWorld::CreateStandalone(Collider& collider) {
    collider._standalone = std::make_unique<StaticBody>();
    RebuildStandalone(collider);
}

void PhysicsWorld::DestroyStandalone(Collider& collider) {
    if (collider._standalone == nullptr) {
        return;
    }
    RemoveFromBullet(collider._standalone->Object);
    collider._standalone.reset();
    collider._holder = nullptr;
}

// Serves both the first build and later rebuilds; a new object has no broadphase handle yet and
// skips the removal.
void PhysicsWorld::RebuildStandalone(Collider& collider) {
    StaticBody& body = *collider._standalone;
    if (body.Object.getBroadphaseHandle() != nullptr) {
        RemoveFromBullet(body.Object);
    }
    body.Shape.Rebuild({&collider}, collider.GetTransform());
    body.Object.setCollisionShape(body.Shape.Shape());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) {
        // Contacts are still found and reported, but the solver does not push anything apart
        // because of them.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body.Object.setCollisionFlags(flags);
    // With forced bounds updates off, Bullet skips sleeping objects when it refreshes bounds,
    // which is what keeps a resting collider free of cost.
    body.Object.forceActivationState(ISLAND_SLEEPING);
    body.Object.setWorldTransform(PoseOf(collider.GetTransform()));
    body.Layer = collider.Object().Layer();
    body.SyncedWorldVersion = collider.GetTransform().WorldVersion();
    body.SyncedShapeRevision = collider.ShapeRevision();
    // Comes last because adding computes the bounds from the shape and pose set above.
    AddToBullet(body.Object, body.Layer);
}

// Picks the cheapest sufficient update: nothing when versions and layer match, a full rebuild for
// a new layer or a stale shape, otherwise just a new pose.
void PhysicsWorld::SyncStandalone(Collider& collider) {
    StaticBody& body = *collider._standalone;
    const Transform& transform = collider.GetTransform();
    if (transform.WorldVersion() == body.SyncedWorldVersion &&
        collider.ShapeRevision() == body.SyncedShapeRevision &&
        body.Layer == collider.Object().Layer()) {
        return;
    }
    if (body.Layer != collider.Object().Layer() || body.Shape.IsStale(transform)) {
        RebuildStandalone(collider);
        return;
    }
    body.Object.setWorldTransform(PoseOf(transform));
    body.SyncedWorldVersion = transform.WorldVersion();
    // The object is marked as sleeping, so without this call the broadphase would keep finding it
    // at its old place.
    _world->updateSingleAabb(&body.Object);
}

void PhysicsWorld::AddToBullet(btCollisionObject& object, int layer) {
    const auto group = static_cast<int>(Layers::Mask(layer));
    const auto mask = static_cast<int>(_layerMasks[static_cast<std::size_t>(layer)]);
    if (auto* body = btRigidBody::upcast(&object)) {
        _world->addRigidBody(body, group, mask);
    } else {
        _world->addCollisionObject(&object, group, mask);
    }
}

// A null broadphase handle means the object is not in the world, so removing twice, or before the
// first add, does nothing.
void PhysicsWorld::RemoveFromBullet(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) {
        return;
    }
    if (auto* body = btRigidBody::upcast(&object)) {
        _world->removeRigidBody(body);
    } else {
        _world->removeCollisionObject(&object);
    }
}

void PhysicsWorld::ReaddAll() {
    for (Rigidbody* body : _rigidbodies) {
        RefileRigidbody(*body);
    }
    _colliders.ForEach([this](Collider& collider) {
        if (collider._standalone != nullptr) {
            RebuildStandalone(collider);
        }
    });
}

void PhysicsWorld::WriteBackTransforms() {
    for (Rigidbody* body : _rigidbodies) {
        if (body->_isKinematic || !body->_inBulletWorld) {
            continue;
        }
        const btTransform& pose = body->_body->getWorldTransform();
        Transform& transform = body->GetTransform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        transform.SetRotation(FromBullet(pose.getRotation()));
        // Read after both setters, since each may raise the version. Taken earlier, it would make
        // the next sync mistake the physics' own write for a move from outside.
        body->_writtenVersion = transform.WorldVersion();
    }
}

// Reads the contact points left by the step just simulated and hands them to the contact book,
// which works out what began and ended.
void PhysicsWorld::CollectTouches() {
    const int manifolds = _dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(m);
        const auto* shapeA = static_cast<const BodyShape*>(manifold.getBody0()->getUserPointer());
        const auto* shapeB = static_cast<const BodyShape*>(manifold.getBody1()->getUserPointer());
        if (shapeA == nullptr || shapeB == nullptr) {
            continue;
        }
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // A body's shape can hold pieces of several colliders, so the child index of each
            // point decides which collider was touched. One manifold can therefore feed several
            // collider pairs.
            Collider* a = shapeA->OwnerOfChild(point.m_index0);
            Collider* b = shapeB->OwnerOfChild(point.m_index1);
            if (a == nullptr || b == nullptr || a == b || (a->IsTrigger() && b->IsTrigger())) {
                continue;
            }
            const Vector3 normalOnB = FromBullet(point.m_normalWorldOnB);
            // The reported point lies halfway between the two surfaces. With a above b, a's point
            // at height 0.98 and b's at 1.00, it is 0.99 and the separation is -0.02, an overlap.
            const ContactPoint onA{0.5f * (FromBullet(point.getPositionWorldOnA()) +
                                           FromBullet(point.getPositionWorldOnB())),
                                   normalOnB, point.getDistance()};
            _contacts.AddPoint(*a, *b, normalOnB, point.getAppliedImpulse(), onA);
        }
    }
}

}  // namespace engine
