#pragma once
// The entities of a world that hold every one of a set of record types, in the order in which
// they joined. Iterating holds membership changes back until the outermost iteration ends.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/record_pool.h"
#include "engine/ecs/type_name.h"

namespace engine {

// The part of a filter that knows no record types: membership, its order, held-back changes.
class FilterBase {
public:
    class Iterator;
    struct End {};

    virtual ~FilterBase() = default;
    FilterBase(const FilterBase&) = delete;
    FilterBase& operator=(const FilterBase&) = delete;

    bool IsEmpty() const { return _members.empty(); }
    std::size_t Count() const { return _members.size(); }
    // Throws std::out_of_range when the filter is empty.
    Entity First() const;

    // Each live iterator holds the filter's membership still, so a range-for visits exactly
    // the entities present when it began, even when the loop is left by break or throw.
    Iterator begin();
    End end() const { return {}; }

protected:
    FilterBase(std::vector<std::size_t> typeIds, const std::vector<std::uint16_t>& generations,
               const std::uint64_t& removals, std::uint16_t worldSlot, std::uint32_t worldSerial);

    // Record addresses noted at join time hold for as long as nothing was removed from the
    // world since the outermost iteration began; adds never move records.
    bool CachedRecordsValid() const { return _removals == _removalsAtLock; }
    Entity MemberAt(std::size_t position) const { return MakeEntity(_members[position]); }

    virtual void RecordsJoined(std::uint32_t index, std::uint16_t generation) = 0;
    virtual void RecordsMovedFromLast(std::size_t position) = 0;
    virtual void RecordsCleared() = 0;

    bool IsOfThisWorld(Entity entity) const {
        return entity._worldSlot == _worldSlot && entity._worldSerial == _worldSerial;
    }
    // Throws std::logic_error for a dead entity, else std::out_of_range for the record.
    [[noreturn]] void ThrowUnreadable(Entity entity, std::string_view typeName) const;

private:
    friend class World;

    struct Member {
        std::uint32_t Index;
        std::uint16_t Generation;
    };
    struct Change {
        Member Entity;
        bool Joins;
    };

    Entity MakeEntity(Member member) const {
        return Entity(member.Index, member.Generation, _worldSlot, _worldSerial);
    }
    const std::vector<std::size_t>& TypeIds() const { return _typeIds; }
    void Join(std::uint32_t index, std::uint16_t generation);
    void Leave(std::uint32_t index);
    void Clear();
    void Lock() {
        if (_lockDepth++ == 0) {
            _removalsAtLock = _removals;
        }
    }
    void Unlock();
    void AddMember(Member member);
    void RemoveMember(std::uint32_t index);

    std::vector<std::size_t> _typeIds;
    const std::vector<std::uint16_t>& _generations;
    const std::uint64_t& _removals;
    std::uint64_t _removalsAtLock = 0;
    std::uint16_t _worldSlot;
    std::uint32_t _worldSerial;
    std::vector<Member> _members;
    std::vector<std::uint32_t> _positions;  // position in _members + 1; 0 when not a member
    std::vector<Change> _pending;
    int _lockDepth = 0;
};

class FilterBase::Iterator {
public:
    explicit Iterator(FilterBase& filter) : _filter(&filter) { _filter->Lock(); }
    Iterator(const Iterator& other) : _filter(other._filter), _position(other._position) {
        _filter->Lock();
    }
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator() { _filter->Unlock(); }

    Entity operator*() const { return _filter->MemberAt(_position); }
    Iterator& operator++() {
        ++_position;
        return *this;
    }
    bool operator==(End) const { return _position >= _filter->_members.size(); }

protected:
    std::size_t Position() const { return _position; }

private:
    FilterBase* _filter;
    std::size_t _position = 0;
};

inline FilterBase::Iterator FilterBase::begin() {
    return Iterator(*this);
}

[[noreturn]] void ThrowMissingRecord(std::string_view typeName);
[[noreturn]] void ThrowDeadEntity();

// Obtained from World::GetFilter; the same object for the same type list.
template <typename... Ts>
class Filter final : public FilterBase {
    static_assert(sizeof...(Ts) > 0, "a filter includes at least one record type");

public:
    // The record of a visited entity, read in place. Throws std::logic_error when the entity
    // is dead (a body may destroy entities still to be visited) and std::out_of_range when the
    // record was removed during the iteration.
    template <typename T>
    T& Get(Entity entity) const {
        static_assert((std::is_same_v<T, Ts> || ...), "the filter does not include this type");
        T* record = IsOfThisWorld(entity) ? std::get<RecordPool<T>*>(_pools)->Find(
                                                entity.GetIndex(), entity.GetGeneration())
                                          : nullptr;
        if (record == nullptr) {
            ThrowUnreadable(entity, TypeName<T>());
        }
        return *record;
    }

    class Entry;
    class Iterator;

    // Visits Entry values, which convert to Entity and read records at the address noted when
    // the entity joined, as long as nothing was removed meanwhile:
    //     for (auto entry : filter) { entry.Get<Position>().X += entry.Get<Velocity>().X; }
    Iterator begin() { return Iterator(*this); }

private:
    friend class World;

    Filter(RecordPool<Ts>&... pools, const std::vector<std::uint16_t>& generations,
           const std::uint64_t& removals, std::uint16_t worldSlot, std::uint32_t worldSerial)
        : FilterBase({RecordTypeId<Ts>()...}, generations, removals, worldSlot, worldSerial),
          _pools(&pools...) {}

    void RecordsJoined(std::uint32_t index, std::uint16_t generation) override {
        _records.emplace_back(std::get<RecordPool<Ts>*>(_pools)->Find(index, generation)...);
    }
    void RecordsMovedFromLast(std::size_t position) override {
        _records[position] = _records.back();
        _records.pop_back();
    }
    void RecordsCleared() override { _records.clear(); }

    std::tuple<RecordPool<Ts>*...> _pools;
    std::vector<std::tuple<Ts*...>> _records;  // parallel to the members
};

// One visited entity; only meaningful inside the loop that produced it.
template <typename... Ts>
class Filter<Ts...>::Entry {
public:
    Entry(const Filter& filter, std::size_t position) : _filter(filter), _position(position) {}

    Entity GetEntity() const { return _filter.MemberAt(_position); }
    operator Entity() const { return GetEntity(); }

    // As Filter::Get, with the same errors once the body has removed records.
    template <typename T>
    T& Get() const {
        if (_filter.CachedRecordsValid()) {
            return *std::get<T*>(_filter._records[_position]);
        }
        return _filter.template Get<T>(GetEntity());
    }

private:
    const Filter& _filter;
    std::size_t _position;
};

template <typename... Ts>
class Filter<Ts...>::Iterator : public FilterBase::Iterator {
public:
    explicit Iterator(Filter& filter) : FilterBase::Iterator(filter), _typed(filter) {}

    Entry operator*() const { return Entry(_typed, Position()); }

private:
    const Filter& _typed;
};

}  // namespace engine
