#pragma once
// The Bullet world as a scene service: fixed steps, the layer collision matrix, and contact and
// trigger reports to both sides after each step (pairs with no dynamic side never report).

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"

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
class Rigidbody;
class SceneObject;

class PhysicsWorld {
public:
    static constexpr float kDefaultFixedTimeStep = 1.0f / 120.0f;
    static constexpr int kMaxStepsPerFrame = 4;

    PhysicsWorld();
    // Components still in the world are detached first, so they never reach a freed world.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);
    float FixedTimeStep() const { return _fixedTimeStep; }
    // Throws std::invalid_argument unless step is positive and finite.
    void SetFixedTimeStep(float step);

    // Runs as many whole fixed steps as the accumulated frame time allows (at most
    // kMaxStepsPerFrame; a longer backlog is dropped) and returns how many ran.
    // Throws std::invalid_argument for a negative or non-finite frame time.
    int Step(float frameSeconds);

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
    struct PairKey {
        std::uint64_t First;
        std::uint64_t Second;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& key) const;
    };
    struct Touch {
        Collider* First = nullptr;
        Collider* Second = nullptr;
        std::uint64_t LastStep = 0;
        bool Touching = false;
        Vector3 ImpulseOnFirst{0.0f};
        std::vector<ContactPoint> PointsOnFirst;
    };
    struct Pair {
        Ref<Collider> First;
        Ref<Collider> Second;
        bool IsTrigger;
        std::uint64_t LastSeenStep;
    };
    enum class EventKind { Enter, Exit };
    struct Event {
        EventKind Kind;
        PairKey Key;
        Ref<Collider> First;
        Ref<Collider> Second;
        bool IsTrigger;
        Vector3 ImpulseOnFirst{0.0f};
        std::vector<ContactPoint> PointsOnFirst;
    };

    void FixedStep();
    void SyncIntoBullet();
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
    bool HierarchyChanged() const;
    void ReaddAll();
    void WriteBackTransforms();
    void CollectTouches();
    void AddTouch(Collider& a, Collider& b, const Vector3& normalOnB, float impulse,
                  const ContactPoint& pointOnA);
    void DiffPairs();
    std::vector<Event> EndPairsOf(const Collider& collider);
    void Deliver(std::vector<Event> events);
    void DeliverSide(const Event& event, const Ref<Collider>& selfRef,
                     const Ref<Collider>& otherRef, bool selfIsFirst);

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

    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _rigidbodies;
    std::vector<Cloth*> _cloths;
    std::unordered_map<PairKey, Touch, PairKeyHash> _touches;
    std::unordered_map<PairKey, Pair, PairKeyHash> _pairs;
    std::vector<Event> _events;
    std::vector<Event> _deferred;
    // Pairs whose enter is queued but not yet delivered.
    std::unordered_set<PairKey, PairKeyHash> _pendingEnters;
    bool _delivering = false;
};

}  // namespace engine
