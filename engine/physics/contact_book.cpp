/*
 * Turns contact points into enter and exit reports by comparing sorted lists. AddPoint files each
 * point under an id-ordered key, EndStep merges the points with the pairs of the step before and
 * fills _queue, and Deliver drains that queue into component hooks. A hook can remove a collider
 * and so re-enter through EndPairsOf while Deliver is running, which is why pairs hold Refs and
 * components are looked up again before each call. _pendingEnters links the two: an enter whose
 * key has been taken from it is skipped.
 */
#include "engine/physics/contact_book.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "engine/core/guard.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine {

void ContactBook::AddPoint(Collider& a, Collider& b, const Vector3& normalOnB, float impulse,
                           const ContactPoint& pointOnA) {
    // Bullet may report a pair in either order, so the smaller id goes first and both orders share
    // one key. With a = 7, b = 3, impulse 2 and normal (0, 1, 0), the first side is b, sign is -1
    // and ImpulseOnFirst is (0, -2, 0).
    const bool aFirst = a._id < b._id;
    Collider& first = aFirst ? a : b;
    Collider& second = aFirst ? b : a;
    const float sign = aFirst ? 1.0f : -1.0f;
    // Touching means overlapping or pushed; a nearby point alone only keeps a pair alive.
    const bool touching = pointOnA.Separation <= 0.0f || impulse > 0.0f;
    _points.push_back({PairKey{first._id, second._id},
                       static_cast<std::uint32_t>(_points.size()),
                       &first,
                       &second,
                       touching,
                       sign * impulse * normalOnB,
                       {pointOnA.Point, sign * pointOnA.Normal, pointOnA.Separation}});
}

void ContactBook::EndStep() {
    // std::sort is not stable, so Arrival breaks ties and keeps a pair's points in the order they
    // were added.
    std::sort(_points.begin(), _points.end(), [](const Point& a, const Point& b) {
        return std::tie(a.Key, a.Arrival) < std::tie(b.Key, b.Arrival);
    });
    // Both lists are in key order, so one walk finds the pairs that began, stayed and ended.
    _nextPairs.clear();
    _exits.clear();
    auto pair = _pairs.begin();
    // Each round takes one run of points with equal keys. With old pairs (1,2), (1,4) and points
    // for (1,2), (2,3), the first round keeps (1,2), and the second queues an exit for (1,4) and
    // begins (2,3).
    for (std::size_t begin = 0; begin < _points.size();) {
        const PairKey key = _points[begin].Key;
        std::size_t end = begin + 1;
        while (end < _points.size() && _points[end].Key == key) {
            ++end;
        }
        for (; pair != _pairs.end() && pair->Key < key; ++pair) {
            QueueExit(*pair);
        }
        // Touching is not consulted for a known pair: a point hovering just apart is enough to
        // keep it, which avoids an exit and enter on each small bounce.
        if (pair != _pairs.end() && pair->Key == key) {
            _nextPairs.push_back(*pair);
            ++pair;
        } else {
            BeginPair(begin, end);
        }
        begin = end;
    }
    // Old pairs with keys beyond the last point have no contact left. With no points at all, every
    // pair ends here.
    for (; pair != _pairs.end(); ++pair) {
        QueueExit(*pair);
    }
    _pairs.swap(_nextPairs);
    _queue.insert(_queue.end(), _exits.begin(), _exits.end());
    _points.clear();
}

void ContactBook::BeginPair(std::size_t begin, std::size_t end) {
    bool touching = false;
    Vector3 impulse(0.0f);
    for (std::size_t i = begin; i < end; ++i) {
        touching = touching || _points[i].Touching;
        impulse += _points[i].ImpulseOnFirst;
    }
    // The pair is not recorded, so it is judged again next step and can still begin once it really
    // touches.
    if (!touching) {
        return;
    }
    const Point& point = _points[begin];
    // IsTrigger is fixed here for the life of the pair, so its exit goes to the same kind of hook
    // as its enter even if a collider's flag has changed by then.
    const Pair pair{point.Key, Ref<Collider>(point.First), Ref<Collider>(point.Second),
                    point.First->IsTrigger() || point.Second->IsTrigger()};
    _nextPairs.push_back(pair);
    _pendingEnters.push_back(pair.Key);
    const std::size_t pointsBegin = _eventPoints.size();
    for (std::size_t i = begin; i < end; ++i) {
        _eventPoints.push_back(_points[i].OnFirst);
    }
    _queue.push_back({EventKind::Enter, pair, impulse, pointsBegin, _eventPoints.size()});
}

void ContactBook::QueueExit(const Pair& pair) {
    _exits.push_back({EventKind::Exit, pair});
}

// Survivors are packed to the front in place; kept never passes the read position, so no unread
// pair is overwritten, and key order is preserved for the next merge.
void ContactBook::EndPairsOf(const Collider& collider) {
    std::size_t kept = 0;
    for (const Pair& pair : _pairs) {
        if (pair.Key.First != collider._id && pair.Key.Second != collider._id) {
            _pairs[kept++] = pair;
        } else if (!TakePendingEnter(pair.Key)) {
            _queue.push_back({EventKind::Exit, pair});
        }
    }
    _pairs.resize(kept);
}

// The last key fills the gap, since the order of pending keys does not matter. EndPairsOf uses
// this to cancel an enter, Deliver to claim one.
bool ContactBook::TakePendingEnter(const PairKey& key) {
    const auto found = std::find(_pendingEnters.begin(), _pendingEnters.end(), key);
    if (found == _pendingEnters.end()) {
        return false;
    }
    *found = _pendingEnters.back();
    _pendingEnters.pop_back();
    return true;
}

void ContactBook::Deliver() {
    if (_delivering) {
        return;
    }
    _delivering = true;
    // By index and by copy: callbacks may queue more reports and so move the list.
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        const Event event = _queue[i];
        // EndPairsOf leaves a cancelled enter in _queue and just takes its key, so a missing key
        // means the pair ended before anyone heard of it.
        if (event.Kind == EventKind::Enter && !TakePendingEnter(event.Sides.Key)) {
            continue;
        }
        DeliverSide(event, event.Sides.First, event.Sides.Second, true);
        DeliverSide(event, event.Sides.Second, event.Sides.First, false);
    }
    // Cleared after the loop because events index into _eventPoints, and reports queued by
    // callbacks are drained by the same loop.
    _queue.clear();
    _eventPoints.clear();
    _delivering = false;
}

void ContactBook::DeliverSide(const Event& event, const Ref<Collider>& self,
                              const Ref<Collider>& other, bool selfIsFirst) {
    Ref<SceneObject> targets[2];
    if (Collider* collider = self.Get(); collider != nullptr && !other.IsNull()) {
        targets[0] = &collider->Object();
        Rigidbody* body = collider->AttachedRigidbody();
        // A body on the collider's own object adds no second target, otherwise that object's
        // components would hear the report twice.
        if (body != nullptr && &body->Object() != &collider->Object()) {
            targets[1] = &body->Object();
        }
    }
    const bool enter = event.Kind == EventKind::Enter;
    if (!event.Sides.IsTrigger) {
        // Impulse and normals are stored for the first side, so the second side gets them negated.
        // An exit has a zero impulse and an empty point range, which leaves Contacts empty.
        const float sign = selfIsFirst ? 1.0f : -1.0f;
        _collision.Impulse = sign * event.ImpulseOnFirst;
        _collision.Contacts.clear();
        for (std::size_t i = event.PointsBegin; i < event.PointsEnd; ++i) {
            const ContactPoint& point = _eventPoints[i];
            _collision.Contacts.push_back({point.Point, sign * point.Normal, point.Separation});
        }
    }
    for (const Ref<SceneObject>& target : targets) {
        if (SceneObject* object = target.Get()) {
            event.Sides.IsTrigger ? DeliverTrigger(*object, enter, other)
                                  : DeliverCollision(*object, enter, other);
        }
    }
}

void ContactBook::DeliverTrigger(SceneObject& target, bool enter, const Ref<Collider>& other) {
    CallOnObject(target, enter ? "OnTriggerEnter" : "OnTriggerExit", [&](Component& component) {
        if (Collider* collider = other.Get()) {
            // Holds the other collider through the hook, which may destroy it. It is fetched anew
            // for each component because an earlier hook may already have done so.
            const std::shared_ptr<Component> keep = collider->shared_from_this();
            enter ? component.OnTriggerEnter(*collider) : component.OnTriggerExit(*collider);
        }
    });
}

void ContactBook::DeliverCollision(SceneObject& target, bool enter, const Ref<Collider>& other) {
    CallOnObject(target, enter ? "OnCollisionEnter" : "OnCollisionExit", [&](Component& component) {
        if (Collider* collider = other.Get()) {
            const std::shared_ptr<Component> keep = collider->shared_from_this();
            // _collision is shared by all hooks of this side; a nested Deliver returns at once, so
            // it cannot overwrite the contents during a hook.
            _collision.OtherCollider = collider;
            _collision.OtherRigidbody = collider->AttachedRigidbody();
            enter ? component.OnCollisionEnter(_collision) : component.OnCollisionExit(_collision);
        }
    });
}

template <typename Call>
void ContactBook::CallOnObject(SceneObject& target, const char* where, Call&& call) {
    if (target.IsDestroyed() || !target.ActiveInHierarchy()) {
        return;
    }
    // A hook may add, remove or destroy components, or the object itself.
    const Ref<SceneObject> object(&target);
    // Hooks run over this snapshot because changing the component list would invalidate an
    // iteration over it. Components added by a hook do not hear the current report.
    _hookTargets.clear();
    for (const auto& component : target.Components()) {
        _hookTargets.emplace_back(component.get());
    }
    for (const Ref<Component>& hooked : _hookTargets) {
        Component* component = hooked.Get();
        const SceneObject* owner = object.Get();
        if (component == nullptr || owner == nullptr || owner->IsDestroyed() ||
            !owner->ActiveInHierarchy()) {
            continue;
        }
        const std::shared_ptr<Component> keep = component->shared_from_this();
        RunGuarded(where, [&] { call(*component); });
    }
}

}  // namespace engine
