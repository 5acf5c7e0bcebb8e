#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/core/guard.h"
#include "engine/physics/body_shape.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/cloth.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Broadphase pairs pass when each side's layer is in the other's mask; two bodies that
// nothing moves (static or kinematic) never need contacts.
class LayerFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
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

btTransform PoseOf(const Transform& transform) {
    return ToBullet(transform.Rotation(), transform.Position());
}

// Contact hooks run on every component of an object that is still live and active. The list
// is copied weakly first, since a hook may add, remove or destroy components.
template <typename Call>
void CallOnObject(const std::weak_ptr<SceneObject>& target, const char* where, Call&& call) {
    auto object = target.lock();
    if (object == nullptr || object->IsDestroyed() || !object->ActiveInHierarchy()) {
        return;
    }
    std::vector<std::weak_ptr<Component>> components(object->Components().begin(),
                                                     object->Components().end());
    object.reset();
    for (const auto& weak : components) {
        auto component = weak.lock();
        auto owner = target.lock();
        if (component == nullptr || owner == nullptr || owner->IsDestroyed() ||
            !owner->ActiveInHierarchy()) {
            continue;
        }
        RunGuarded(where, [&] { call(*component); });
    }
}

}  // namespace

std::size_t PhysicsWorld::PairKeyHash::operator()(const PairKey& key) const {
    return std::hash<std::uint64_t>()(key.First * 0x9E3779B97F4A7C15ull ^ key.Second);
}

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<LayerFilter>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get())) {
    _layerMasks.fill(~0u);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(ToBullet(_gravity));
}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* body : _rigidbodies) {
        if (body->_inBulletWorld) {
            _world->removeRigidBody(body->_body.get());
            body->_inBulletWorld = false;
        }
        body->_world = nullptr;
    }
    for (Collider* collider : _colliders) {
        DestroyStandalone(*collider);
        collider->_holder = nullptr;
        collider->_world = nullptr;
    }
    for (Cloth* cloth : _cloths) {
        cloth->_world = nullptr;
    }
}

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
        _accumulator = std::max(0.0, _accumulator - _fixedTimeStep);
        ++steps;
    }
    if (_accumulator >= due) {
        _accumulator = 0.0;
    }
    return steps;
}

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
    collider._world = this;
    _colliders.push_back(&collider);
    _topologyDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._world != this) {
        return;
    }
    std::vector<Event> exits = EndPairsOf(collider);
    DestroyStandalone(collider);
    if (collider._holder != nullptr) {
        collider._holder->Forget(collider);
        collider._holder = nullptr;
    }
    std::erase(_colliders, &collider);
    collider._world = nullptr;
    _topologyDirty = true;
    Deliver(exits);
}

void PhysicsWorld::AddRigidbody(Rigidbody& body) {
    if (body._world == this) {
        return;
    }
    body._world = this;
    body._writtenVersion = 0;
    _rigidbodies.push_back(&body);
    _topologyDirty = true;
}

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
    body._body->setCollisionShape(body._shape->Shape());
    std::erase(_rigidbodies, &body);
    body._world = nullptr;
    _topologyDirty = true;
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

void PhysicsWorld::RefileRigidbody(Rigidbody& body) {
    if (body._world == this && body._inBulletWorld) {
        RemoveFromBullet(*body._body);
        AddToBullet(*body._body, body.Object().Layer());
    }
}

void PhysicsWorld::FixedStep() {
    ++_stepIndex;
    SyncIntoBullet();
    _world->stepSimulation(_fixedTimeStep, 0, _fixedTimeStep);
    WriteBackTransforms();
    for (Cloth* cloth : _cloths) {
        cloth->Simulate(_fixedTimeStep, _gravity);
    }
    CollectTouches();
    DiffPairs();
    Deliver(std::move(_events));
}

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
    for (Collider* collider : _colliders) {
        if (collider->_standalone != nullptr) {
            SyncStandalone(*collider);
        }
    }
}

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
    for (const Collider* collider : _colliders) {
        const Rigidbody* owner = collider->IsTrigger() ? nullptr : RegisteredBodyAbove(*collider);
        const Rigidbody* holder =
            collider->_holder != nullptr ? collider->_holder->Body() : nullptr;
        if (owner != holder) {
            return true;
        }
    }
    return false;
}

void PhysicsWorld::ResolveTopology() {
    std::vector<Rigidbody*> owners;
    owners.reserve(_colliders.size());
    for (Collider* collider : _colliders) {
        Rigidbody* owner = collider->IsTrigger() ? nullptr : RegisteredBodyAbove(*collider);
        owners.push_back(owner);
        if (owner != nullptr) {
            DestroyStandalone(*collider);
        } else if (collider->_standalone == nullptr) {
            CreateStandalone(*collider);
        }
    }
    for (Rigidbody* body : _rigidbodies) {
        std::vector<Collider*> wanted;
        for (std::size_t i = 0; i < _colliders.size(); ++i) {
            if (owners[i] == body) {
                wanted.push_back(_colliders[i]);
            }
        }
        if (!body->_inBulletWorld || wanted != body->_shape->Colliders()) {
            RebuildRigidbody(*body, wanted);
        }
    }
}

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
    if (bullet.getBroadphaseHandle() != nullptr &&
        bullet.getBroadphaseHandle()->m_collisionFilterGroup !=
            static_cast<int>(Layers::Mask(body.Object().Layer()))) {
        RefileRigidbody(body);
    }
    if (body._shape->IsStale(transform)) {
        RebuildRigidbody(body, body._shape->Colliders());
    }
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

void PhysicsWorld::RebuildStandalone(Collider& collider) {
    StaticBody& body = *collider._standalone;
    if (body.Object.getBroadphaseHandle() != nullptr) {
        RemoveFromBullet(body.Object);
    }
    body.Shape.Rebuild({&collider}, collider.GetTransform());
    body.Object.setCollisionShape(body.Shape.Shape());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body.Object.setCollisionFlags(flags);
    body.Object.setWorldTransform(PoseOf(collider.GetTransform()));
    body.Layer = collider.Object().Layer();
    AddToBullet(body.Object, body.Layer);
}

void PhysicsWorld::SyncStandalone(Collider& collider) {
    StaticBody& body = *collider._standalone;
    const Transform& transform = collider.GetTransform();
    if (body.Layer != collider.Object().Layer() || body.Shape.IsStale(transform)) {
        RebuildStandalone(collider);
        return;
    }
    body.Object.setWorldTransform(PoseOf(transform));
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
    for (Collider* collider : _colliders) {
        if (collider->_standalone != nullptr) {
            RebuildStandalone(*collider);
        }
    }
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
        body->_writtenVersion = transform.WorldVersion();
    }
}

void PhysicsWorld::CollectTouches() {
    _events.clear();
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
            Collider* a = shapeA->OwnerOfChild(point.m_index0);
            Collider* b = shapeB->OwnerOfChild(point.m_index1);
            if (a == nullptr || b == nullptr || a == b || (a->IsTrigger() && b->IsTrigger())) {
                continue;
            }
            const Vector3 normalOnB = FromBullet(point.m_normalWorldOnB);
            const ContactPoint onA{0.5f * (FromBullet(point.getPositionWorldOnA()) +
                                           FromBullet(point.getPositionWorldOnB())),
                                   normalOnB, point.getDistance()};
            AddTouch(*a, *b, normalOnB, point.getAppliedImpulse(), onA);
        }
    }
}

void PhysicsWorld::AddTouch(Collider& a, Collider& b, const Vector3& normalOnB, float impulse,
                            const ContactPoint& pointOnA) {
    const bool aFirst = a._id < b._id;
    Collider& first = aFirst ? a : b;
    Collider& second = aFirst ? b : a;
    const float sign = aFirst ? 1.0f : -1.0f;
    // Entries outlive their step so a steady contact reuses its node and point storage.
    Touch& touch = _touches[PairKey{first._id, second._id}];
    if (touch.LastStep != _stepIndex) {
        touch.First = &first;
        touch.Second = &second;
        touch.Touching = false;
        touch.ImpulseOnFirst = Vector3(0.0f);
        touch.PointsOnFirst.clear();
        touch.LastStep = _stepIndex;
    }
    // Touching means overlapping or pushed; a nearby point alone only keeps a pair alive.
    touch.Touching = touch.Touching || pointOnA.Separation <= 0.0f || impulse > 0.0f;
    touch.ImpulseOnFirst += sign * impulse * normalOnB;
    touch.PointsOnFirst.push_back({pointOnA.Point, sign * pointOnA.Normal, pointOnA.Separation});
}

void PhysicsWorld::DiffPairs() {
    std::erase_if(_touches,
                  [this](const auto& entry) { return entry.second.LastStep != _stepIndex; });
    for (auto& [key, touch] : _touches) {
        auto found = _pairs.find(key);
        if (found != _pairs.end()) {
            found->second.LastSeenStep = _stepIndex;
            continue;
        }
        if (!touch.Touching) {
            continue;
        }
        const bool isTrigger = touch.First->IsTrigger() || touch.Second->IsTrigger();
        Ref<Collider> first(touch.First);
        Ref<Collider> second(touch.Second);
        _pairs.emplace(key, Pair{first, second, isTrigger, _stepIndex});
        _pendingEnters.insert(key);
        _events.push_back({EventKind::Enter, key, first, second, isTrigger, touch.ImpulseOnFirst,
                           touch.PointsOnFirst});
    }
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.LastSeenStep != _stepIndex) {
            _events.push_back({EventKind::Exit,
                               it->first,
                               it->second.First,
                               it->second.Second,
                               it->second.IsTrigger,
                               Vector3(0.0f),
                               {}});
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<PhysicsWorld::Event> PhysicsWorld::EndPairsOf(const Collider& collider) {
    std::vector<Event> exits;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->first.First != collider._id && it->first.Second != collider._id) {
            ++it;
        } else if (_pendingEnters.erase(it->first) > 0) {
            it = _pairs.erase(it);  // ended before anyone heard it began
        } else {
            exits.push_back({EventKind::Exit,
                             it->first,
                             it->second.First,
                             it->second.Second,
                             it->second.IsTrigger,
                             Vector3(0.0f),
                             {}});
            it = _pairs.erase(it);
        }
    }
    return exits;
}

void PhysicsWorld::Deliver(std::vector<Event> events) {
    // Callbacks may step back into the world (disable a collider, destroy an object); what they
    // end is delivered after the current batch, so every side sees enter before exit.
    if (_delivering) {
        std::move(events.begin(), events.end(), std::back_inserter(_deferred));
        return;
    }
    _delivering = true;
    for (std::vector<Event> batch = std::move(events); !batch.empty();
         batch = std::exchange(_deferred, {})) {
        for (const Event& event : batch) {
            if (event.Kind == EventKind::Enter && _pendingEnters.erase(event.Key) == 0) {
                continue;
            }
            DeliverSide(event, event.First, event.Second, true);
            DeliverSide(event, event.Second, event.First, false);
        }
    }
    _delivering = false;
}

void PhysicsWorld::DeliverSide(const Event& event, const Ref<Collider>& selfRef,
                               const Ref<Collider>& otherRef, bool selfIsFirst) {
    std::vector<std::weak_ptr<SceneObject>> targets;
    {
        Collider* self = selfRef.Get();
        if (self == nullptr || otherRef.IsNull()) {
            return;
        }
        targets.push_back(self->Object().weak_from_this());
        Rigidbody* body = self->AttachedRigidbody();
        if (body != nullptr && &body->Object() != &self->Object()) {
            targets.push_back(body->Object().weak_from_this());
        }
    }
    const bool enter = event.Kind == EventKind::Enter;
    if (event.IsTrigger) {
        for (const auto& target : targets) {
            CallOnObject(
                target, enter ? "OnTriggerEnter" : "OnTriggerExit", [&](Component& component) {
                    Collider* other = otherRef.Get();
                    if (other == nullptr) {
                        return;
                    }
                    const std::shared_ptr<Component> keep = other->shared_from_this();
                    enter ? component.OnTriggerEnter(*other) : component.OnTriggerExit(*other);
                });
        }
        return;
    }
    const float sign = selfIsFirst ? 1.0f : -1.0f;
    Collision collision;
    collision.Impulse = sign * event.ImpulseOnFirst;
    for (const ContactPoint& point : event.PointsOnFirst) {
        collision.Contacts.push_back({point.Point, sign * point.Normal, point.Separation});
    }
    for (const auto& target : targets) {
        CallOnObject(target, enter ? "OnCollisionEnter" : "OnCollisionExit",
                     [&](Component& component) {
                         Collider* other = otherRef.Get();
                         if (other == nullptr) {
                             return;
                         }
                         const std::shared_ptr<Component> keep = other->shared_from_this();
                         collision.OtherCollider = other;
                         collision.OtherRigidbody = other->AttachedRigidbody();
                         enter ? component.OnCollisionEnter(collision)
                               : component.OnCollisionExit(collision);
                     });
    }
}

}  // namespace engine
