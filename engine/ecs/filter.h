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
               std::uint16_t worldSlot, std::uint32_t worldSerial);

    // The null entity once the world's destruction emptied the filter under a running loop.
    Entity MemberAt(std::size_t position) const {
        return position < _members.size() ? MakeEntity(_members[position]) : Entity();
    }
    std::uint32_t IndexAt(std::size_t position) const { return _members[position].Index; }

    // What a typed filter derives from the members: extended on each append, rebuilt when the
    // outermost iteration begins after members moved or went, and otherwise left in place for
    // the iterations walking it.
    virtual void MemberAppended() = 0;
    virtual void MembersRearranged() = 0;
    // A member lost a record, or every member went, while iterations may be under way: from
    // their next read on they must not trust the record addresses they hold.
    virtual void RecordsInDoubt() = 0;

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
        if (_lockDepth++ == 0 && _stale) {
            _stale = false;
            MembersRearranged();
        }
    }
    void Unlock();
    void AddMember(Member member);
    void RemoveMember(std::uint32_t index);
    void Doubt();

    std::vector<std::size_t> _typeIds;
    const std::vector<std::uint16_t>& _generations;
    std::uint16_t _worldSlot;
    std::uint32_t _worldSerial;
    std::vector<Member> _members;
    std::vector<std::uint32_t> _positions;  // position in _members + 1; 0 when not a member
    std::vector<Change> _pending;
    int _lockDepth = 0;
    bool _stale = false;  // the typed part waits for MembersRearranged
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
        Advance();
        return *this;
    }
    bool operator==(End) const { return _position >= _filter->_members.size(); }

protected:
    std::size_t Position() const { return _position; }
    void Advance() { ++_position; }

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
        T* record = FindRecord<T>(entity);
        if (record == nullptr) {
            ThrowUnreadable(entity, TypeName<T>());
        }
        return *record;
    }

    class Entry;
    class Iterator;

    // Calls body(records...) for each member in order. Each run of consecutive records is
    // walked with plain pointers, so a simple body compiles to a vectorised loop. Membership
    // changes wait until the end, as in a range-for; once a member loses a record the members
    // still to come are read through the checked path, and those that died or lost a record
    // meanwhile are skipped, since there is nothing left to hand over.
    template <typename F>
    void ForEach(F&& body) {
        const FilterBase::Iterator hold(*this);
        for (std::size_t s = 0; s < _spans.size(); ++s) {
            const Span& span = _spans[s];
            const std::size_t stop = s + 1 < _spans.size() ? _spans[s + 1].Start : Count();
            std::size_t position = span.Start;
            for (auto records = span.Records; position < span.End; ++position) {
                std::apply([&body](Ts*... record) { body(*record...); }, records);
                std::apply([](Ts*&... record) { (++record, ...); }, records);
            }
            for (; position < stop && position < Count(); ++position) {
                const std::tuple<Ts*...> records{FindRecord<Ts>(MemberAt(position))...};
                if (((std::get<Ts*>(records) != nullptr) && ...)) {
                    std::apply([&body](Ts*... record) { body(*record...); }, records);
                }
            }
        }
    }

    // Visits Entry values, which convert to Entity and read records in place, at addresses
    // noted beforehand for as long as no member loses a record:
    //     for (auto entry : filter) { entry.Get<Position>().X += entry.Get<Velocity>().X; }
    Iterator begin() { return Iterator(*this); }

private:
    friend class World;

    // Members at consecutive positions whose entity indices are consecutive within one record
    // page, so their records lie side by side in every pool.
    struct Span {
        std::uint32_t Start;
        std::uint32_t End;           // 0 once in doubt, so that no position is inside
        std::tuple<Ts*...> Records;  // those of the member at Start
    };

    Filter(RecordPool<Ts>&... pools, const std::vector<std::uint16_t>& generations,
           std::uint16_t worldSlot, std::uint32_t worldSerial)
        : FilterBase({RecordTypeId<Ts>()...}, generations, worldSlot, worldSerial),
          _pools(&pools...) {}

    template <typename T>
    T* FindRecord(Entity entity) const {
        return IsOfThisWorld(entity) ? std::get<RecordPool<T>*>(_pools)->Find(
                                           entity.GetIndex(), entity.GetGeneration())
                                     : nullptr;
    }

    void MemberAppended() override { AppendToSpans(static_cast<std::uint32_t>(Count() - 1)); }
    void MembersRearranged() override {
        _spans.clear();
        for (std::size_t position = 0; position < Count(); ++position) {
            AppendToSpans(static_cast<std::uint32_t>(position));
        }
    }
    void RecordsInDoubt() override {
        for (Span& span : _spans) {
            span.End = 0;
        }
    }

    // Outside iterations every member holds all its records, so the pools need no checks.
    void AppendToSpans(std::uint32_t position) {
        const std::uint32_t index = IndexAt(position);
        if (position > 0) {
            const std::uint32_t previous = IndexAt(position - 1);
            if (index == previous + 1 &&
                ((index >> RecordPool<Ts>::PageShift == previous >> RecordPool<Ts>::PageShift) &&
                 ...)) {
                ++_spans.back().End;
                return;
            }
        }
        _spans.push_back(
            {position, position + 1, {&std::get<RecordPool<Ts>*>(_pools)->Get(index)...}});
    }

    std::tuple<RecordPool<Ts>*...> _pools;
    std::vector<Span> _spans;  // cover the members in order
};

// One visited entity; only meaningful inside the loop that produced it.
template <typename... Ts>
class Filter<Ts...>::Entry {
public:
    Entry(const Filter& filter, std::size_t position, const Span& span, std::tuple<Ts*...> records)
        : _filter(filter), _position(position), _span(span), _records(records) {}

    Entity GetEntity() const { return _filter.MemberAt(_position); }
    operator Entity() const { return GetEntity(); }

    // As Filter::Get, with the same errors once the body has removed records. The test is the
    // one the step just made, so within a span the compiler drops it.
    template <typename T>
    T& Get() const {
        if (_position < _span.End) [[likely]] {
            return *std::get<T*>(_records);
        }
        return _filter.template Get<T>(GetEntity());
    }

private:
    const Filter& _filter;
    std::size_t _position;
    const Span& _span;
    std::tuple<Ts*...> _records;
};

// Walks the spans with the records of the current member in hand, so a step costs a pointer
// increment per type and the comparison with the span's end.
template <typename... Ts>
class Filter<Ts...>::Iterator : public FilterBase::Iterator {
public:
    explicit Iterator(Filter& filter)
        : FilterBase::Iterator(filter),
          _typed(filter),
          _span(filter.IsEmpty() ? &NoSpan : filter._spans.data()),
          _records(_span->Records) {}

    Entry operator*() const { return Entry(_typed, Position(), *_span, _records); }
    Iterator& operator++() {
        Advance();
        std::apply([](Ts*&... records) { (++records, ...); }, _records);
        return *this;
    }
    // Moves on to the next span here rather than in the step, right before the body, whose
    // reads make the same comparison and so need none of their own.
    bool operator==(End) const {
        if (Position() < _span->End) [[likely]] {
            return false;
        }
        if (Position() >= _typed.Count()) {
            return true;
        }
        // The walk stays on a span in doubt, whose reads all take the checked path.
        if (_span->End != 0) {
            ++_span;
            _records = _span->Records;
        }
        return false;
    }

private:
    static constexpr Span NoSpan{};

    const Filter& _typed;
    mutable const Span* _span;
    mutable std::tuple<Ts*...> _records;
};

}  // namespace engine
