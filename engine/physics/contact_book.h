#pragma once
// The physics world's record of which collider pairs touch: each step's contact points go in,
// the pairs that began or ended since the step before come out as enter and exit reports to
// the components of both sides. Once its lists have grown to the busiest step, a step
// allocates nothing, reports included.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision.h"
#include "engine/scene/ref.h"

namespace engine {

class Collider;
class Component;
class SceneObject;

class ContactBook {
public:
    // One contact point of this step between a and b, as Bullet reports it: the normal points
    // from b towards a, the impulse is what the contact applied along it.
    void AddPoint(Collider& a, Collider& b, const Vector3& normalOnB, float impulse,
                  const ContactPoint& pointOnA);
    // Compares this step's points with the pairs of the step before, queues the reports of
    // what began and what ended, and starts the next step.
    void EndStep();
    // Ends every pair of a collider that leaves the world and queues the exits; a pair whose
    // enter is still waiting to be reported ends unheard.
    void EndPairsOf(const Collider& collider);
    // Reports what is queued to both sides of each pair, enters before exits. Callbacks may
    // end pairs (a collider switched off, an object destroyed): those reports follow the ones
    // queued before them. Does nothing when called back from a report.
    void Deliver();

    // Pairs now touching.
    std::size_t PairCount() const { return _pairs.size(); }

private:
    struct PairKey {
        std::uint64_t First;
        std::uint64_t Second;
        friend auto operator<=>(const PairKey&, const PairKey&) = default;
    };
    // A point as it arrived, turned to the pair's first side.
    struct Point {
        PairKey Key;
        std::uint32_t Arrival;
        Collider* First;
        Collider* Second;
        bool Touching;
        Vector3 ImpulseOnFirst;
        ContactPoint OnFirst;
    };
    struct Pair {
        PairKey Key;
        Ref<Collider> First;
        Ref<Collider> Second;
        bool IsTrigger;
    };
    enum class EventKind { Enter, Exit };
    struct Event {
        EventKind Kind;
        Pair Sides;
        Vector3 ImpulseOnFirst{0.0f};
        std::size_t PointsBegin = 0;  // into _eventPoints
        std::size_t PointsEnd = 0;
    };

    // Adds the enter of the pair whose points are [begin, end) of this step's.
    void BeginPair(std::size_t begin, std::size_t end);
    void QueueExit(const Pair& pair);
    bool TakePendingEnter(const PairKey& key);
    void DeliverSide(const Event& event, const Ref<Collider>& self, const Ref<Collider>& other,
                     bool selfIsFirst);
    void DeliverTrigger(SceneObject& target, bool enter, const Ref<Collider>& other);
    void DeliverCollision(SceneObject& target, bool enter, const Ref<Collider>& other);
    // Calls `call` on every component of the target that is there when the hooks begin, while
    // the target stays live and active.
    template <typename Call>
    void CallOnObject(SceneObject& target, const char* where, Call&& call);

    std::vector<Point> _points;  // this step's
    std::vector<Pair> _pairs;    // by key
    std::vector<Pair> _nextPairs;
    std::vector<Event> _queue;  // reports not yet delivered, in order
    std::vector<Event> _exits;  // a step's exits, queued after its enters
    std::vector<ContactPoint> _eventPoints;
    std::vector<PairKey> _pendingEnters;  // queued and not yet delivered
    bool _delivering = false;
    // Scratch of the delivery, kept to spare allocations.
    std::vector<Ref<Component>> _hookTargets;
    Collision _collision;
};

}  // namespace engine
