/*
 * Plays a time-sorted list of child tweens and callbacks as one tween. Insertion fixes the order
 * and stretches the loop duration; Render then walks the list from the front, starting what the
 * time has reached and skipping what is done. Rewind clears those marks for another loop. Target
 * queries pass through to the children unless the sequence has a target of its own.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <utility>

#include "engine/core/guard.h"

namespace engine {

void Sequence::Insert(float atSeconds, TweenNode& child) {
    child.Parent = this;
    _childSlots.push_back(child.Slot);
    _lastStart = atSeconds;
    // A child of 1 second placed at 2 stretches the loop to 3, while one that ends earlier leaves
    // the length alone.
    _loopDuration = std::max(_loopDuration, atSeconds + child.TotalDuration());
    Item item;
    item.Start = atSeconds;
    item.Child = &child;
    Place(std::move(item));
}

void Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    _loopDuration = std::max(_loopDuration, atSeconds);
    Item item;
    item.Start = atSeconds;
    item.Callback = std::move(callback);
    Place(std::move(item));
}

void Sequence::Place(Item item) {
    // The upper bound puts an item after those with an equal start, keeping insertion order among
    // them.
    const auto after =
        std::upper_bound(_items.begin(), _items.end(), item.Start,
                         [](float start, const Item& existing) { return start < existing.Start; });
    _items.insert(after, std::move(item));
}

void Sequence::Render(float loopTime) {
    const bool atEnd = loopTime >= _loopDuration;
    // Callbacks may add tweens or kill this sequence, but never add items to it once it runs.
    for (Item& item : _items) {
        if (Killed) {
            return;
        }
        if (item.Done) {
            continue;
        }
        // Later items start no earlier, so the walk can stop here. At the end nothing is held
        // back, even if rounding left a start just ahead of the time.
        if (!atEnd && loopTime < item.Start) {
            return;
        }
        item.Reached = true;
        if (item.Child == nullptr) {
            // Marked before the call, so the callback cannot be run again by a nested render in
            // this loop.
            item.Done = true;
            RunGuarded("tween sequence callback", item.Callback);
        } else {
            RenderChild(item, loopTime, atEnd);
        }
    }
}

void Sequence::RenderChild(Item& item, float loopTime, bool atEnd) {
    TweenNode& child = *item.Child;
    if (child.IsOrphaned() || child.Killed) {
        item.Done = true;
        return;
    }
    // A child starting at 2 is sought to 1.5 when the loop is at 3.5; at the end it gets its full
    // duration, so it finishes exactly.
    const float childTime = atEnd ? child.TotalDuration() : loopTime - item.Start;
    if (child.SeekForward(childTime)) {
        item.Done = true;
        if (child.Completion) {
            RunGuarded("tween completion", child.Completion);
        }
    }
}

void Sequence::Rewind() {
    // Backwards, so that where several items drive one value the earliest start value wins.
    for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
        // A child that was never reached has no started state to restart.
        if (item->Reached && item->Child != nullptr) {
            item->Child->Restart();
        }
        item->Reached = false;
        item->Done = false;
    }
}

bool Sequence::KillDriving(const TargetTest& test) {
    if (HasTarget) {
        return TweenNode::KillDriving(test);
    }
    bool anyKilled = false;
    bool allKilled = true;
    for (const Item& item : _items) {
        // Finished children have no vote. With two unfinished ones, killing one keeps the sequence
        // running, and killing both ends it; anyKilled stops an empty vote from counting as
        // unanimous.
        if (item.Child != nullptr && !item.Done) {
            const bool killed = item.Child->KillDriving(test);
            anyKilled = anyKilled || killed;
            allKilled = allKilled && killed;
        }
    }
    // Callbacks alone keep nothing of a sequence alive, as for orphaned ones.
    Killed = Killed || (anyKilled && allKilled);
    return Killed;
}

void Sequence::CollectTargets(bool& anyTarget, bool& anyAlive) const {
    if (HasTarget) {
        TweenNode::CollectTargets(anyTarget, anyAlive);
        return;
    }
    for (const Item& item : _items) {
        if (item.Child != nullptr) {
            item.Child->CollectTargets(anyTarget, anyAlive);
        }
    }
}

}  // namespace engine
