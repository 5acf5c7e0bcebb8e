/*
 * Keeps a filter's member list in step with the records that entities gain and lose. With no
 * iterator alive, Join and Leave change the list at once; otherwise they queue the change, and the
 * Unlock that brings the lock depth back to zero replays the queue. An append extends the typed
 * part directly, while a removal marks it stale, so that the next outermost Lock rebuilds it.
 */
#include "engine/ecs/filter.h"

#include <string>

namespace engine {

void ThrowMissingRecord(std::string_view typeName) {
    throw std::out_of_range("An entity has no " + std::string(typeName) + " component.");
}

void ThrowDeadEntity() {
    throw std::logic_error("the entity is not alive");
}

FilterBase::FilterBase(std::vector<std::size_t> typeIds,
                       const std::vector<std::uint16_t>& generations, std::uint16_t worldSlot,
                       std::uint32_t worldSerial)
    : _typeIds(std::move(typeIds)),
      _generations(generations),
      _worldSlot(worldSlot),
      _worldSerial(worldSerial) {}

void FilterBase::ThrowUnreadable(Entity entity, std::string_view typeName) const {
    if (!IsOfThisWorld(entity)) {
        throw std::logic_error("the entity is not of this filter's world");
    }
    // The size test matters after the world's destruction, which cuts the generation table down to
    // the null entry.
    const bool alive = entity._index != 0 && entity._index < _generations.size() &&
                       _generations[entity._index] == entity._generation;
    if (!alive) {
        ThrowDeadEntity();
    }
    ThrowMissingRecord(typeName);
}

Entity FilterBase::First() const {
    if (_members.empty()) {
        throw std::out_of_range("the filter is empty");
    }
    return MakeEntity(_members.front());
}

void FilterBase::Join(std::uint32_t index, std::uint16_t generation) {
    if (_lockDepth > 0) {
        _pending.push_back({{index, generation}, true});
    } else {
        AddMember({index, generation});
    }
}

void FilterBase::Leave(std::uint32_t index) {
    if (_lockDepth > 0) {
        _pending.push_back({{index, 0}, false});
        // World::DelRecord removes the record right after this call, so a running loop must give
        // up its noted addresses now, though the member stays listed until Unlock.
        Doubt();
    } else {
        RemoveMember(index);
    }
}

void FilterBase::Clear() {
    _members.clear();
    Doubt();
    _positions.clear();
    // An iterator still alive will call Unlock later, and replaying an old removal would index the
    // emptied _positions.
    _pending.clear();
}

// Changes are replayed in the order they happened, so the outcome is the one an unlocked
// filter would have reached.
void FilterBase::Unlock() {
    if (--_lockDepth > 0) {
        return;
    }
    for (const Change& change : _pending) {
        if (change.Joins) {
            AddMember(change.Entity);
        } else {
            RemoveMember(change.Entity.Index);
        }
    }
    _pending.clear();
}

void FilterBase::AddMember(Member member) {
    if (member.Index >= _positions.size()) {
        _positions.resize(member.Index + 1, 0);
    }
    _members.push_back(member);
    _positions[member.Index] = static_cast<std::uint32_t>(_members.size());
    // A queued Leave has set _stale, so replaying a Join whose record is gone again does not look
    // that record up in the pool.
    if (!_stale) {
        MemberAppended();
    }
}

void FilterBase::RemoveMember(std::uint32_t index) {
    // The last member fills the hole: removing 4 from [4, 7, 9] gives [9, 7], and _positions[9]
    // goes from 3 to 1.
    const std::uint32_t position = _positions[index] - 1;
    const Member last = _members.back();
    _members[position] = last;
    _positions[last.Index] = position + 1;
    _members.pop_back();
    // Must follow the write for last, which is this same entry when the removed member is the last
    // one.
    _positions[index] = 0;
    _stale = true;
}

// While stale, the typed part is already in doubt or walked by no iteration.
void FilterBase::Doubt() {
    if (!_stale) {
        _stale = true;
        RecordsInDoubt();
    }
}

}  // namespace engine
