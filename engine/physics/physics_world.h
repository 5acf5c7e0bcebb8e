#pragma once
// The Bullet world as a scene service: fixed steps, the layer collision matrix, and contact and
// trigger reports to both sides after each step (pairs with no dynamic side never report).

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/contact_book.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btCollisionObject;

namespace engine {

class Cloth;
class Collider;
class Component;
class Rigidbody;
class Scene;

class PhysicsWorld {
public:
    static constexpr float kDefaultFixedTimeStep = 1.0f / 120.0f;
    // Enough steps of the default size for frames down to 15 a second to keep real time; more
    // would make a slow frame slower still, and the next one with it.
    static constexpr int kMaxStepsPerFrame = 8;

    PhysicsWorld();
    // Components still in the world are detached first, so they never reach a freed world.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);
    float FixedTimeStep() const { return _fixedTimeStep; }
    // The most frame time one Step can simulate; the rest of a longer frame is dropped.
    float MaxFrameSeconds() const { return kMaxStepsPerFrame * _fixedTimeStep; }
    // Throws std::invalid_argument unless step is positive and finite.
    void SetFixedTimeStep(float step);

    // Runs as many whole fixed steps as the accumulated frame time allows (at most
    // kMaxStepsPerFrame; a longer backlog is dropped) and returns how many ran.
    // Throws std::invalid_argument for a negative or non-finite frame time.
    int Step(float frameSeconds);

    // Drops the part of a step that earlier frames left over: from here the steps fall at the
    // same moments of the frames in every run given the same frame times, whatever ran before.
    void RestartClock() { _accumulator = 0.0; }

    // Layers collide with each other by default. Both throw std::out_of_range for an index
    // outside the scene's layers.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Registration by the components themselves, from their enable and disable hooks.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void AddCloth(Cloth& cloth);
    void RemoveCloth(Cloth& cloth);
    // A body switching between kinematic and dynamic re-enters Bullet to be filed correctly.
    void RefileRigidbody(Rigidbody& body);

private:
    void FixedStep();
    void SyncIntoBullet();
    // Hands each collider to the nearest body above it, or stands it alone.
    void ResolveTopology();
    void SyncRigidbody(Rigidbody& body);
    void SyncStandalone(Collider& collider);
    void RebuildRigidbody(Rigidbody& body, const std::vector<Collider*>& colliders);
    void CreateStandalone(Collider& collider);
    void DestroyStandalone(Collider& collider);
    void RebuildStandalone(Collider& collider);
    void AddToBullet(btCollisionObject& object, int layer);
    void RemoveFromBullet(btCollisionObject& object);
    Rigidbody* RegisteredBodyAbove(const Collider& collider) const;
    void JoinScene(const Component& component);
    void ForgetSceneIfEmpty();
    bool HierarchyChanged() const;
    void ReaddAll();
    void WriteBackTransforms();
    void CollectTouches();

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    float _fixedTimeStep = kDefaultFixedTimeStep;
    double _accumulator = 0.0;
    std::uint64_t _stepIndex = 0;
    std::array<std::uint32_t, Layers::kCount> _layerMasks;
    bool _topologyDirty = false;
    bool _layersDirty = false;

    const Scene* _scene = nullptr;  // of the components in the world
    std::uint64_t _resolvedTreeVersion = 0;
    Registry<Collider> _colliders;
    std::vector<Rigidbody*> _rigidbodies;
    std::vector<Cloth*> _cloths;
    // Scratch of ResolveTopology: each collider with the body that takes it, or null.
    std::vector<std::pair<Collider*, Rigidbody*>> _owners;
    std::vector<Collider*> _wanted;
    ContactBook _contacts;
};

}  // namespace engine
