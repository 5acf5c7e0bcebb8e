/*
 * Creates and retires entities, resolves their handles to live worlds and keeps filters in step
 * with the record pools. A handle names its world by slot and serial; World::Find looks these up
 * in a registry shared by the worlds and yields null on a mismatch. NotifyAdded and DelRecord pass
 * record changes to the filters that include the type, and destroying an entity goes through
 * DelRecord for each record it holds.
 */
#include "engine/ecs/world.h"

#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// A released slot goes back to these defaults; serials are handed out from 1, so old handles do
// not match its 0.
struct WorldSlot {
    World* Owner = nullptr;
    std::uint32_t Serial = 0;
};

// Slot 0 stands for "no world", so the null entity never resolves.
std::vector<WorldSlot>& Slots() {
    static std::vector<WorldSlot> slots(1);
    return slots;
}

std::vector<std::uint16_t>& FreeSlots() {
    static std::vector<std::uint16_t> freeSlots;
    return freeSlots;
}

std::uint32_t NextSerial() {
    static std::uint32_t serial = 0;
    return ++serial;
}

std::uint16_t TakeSlot(World* owner, std::uint32_t serial) {
    std::vector<WorldSlot>& slots = Slots();
    std::uint16_t slot = 0;
    if (!FreeSlots().empty()) {
        slot = FreeSlots().back();
        FreeSlots().pop_back();
    } else if (slots.size() <= std::numeric_limits<std::uint16_t>::max()) {
        slot = static_cast<std::uint16_t>(slots.size());
        slots.emplace_back();
    } else {
        // Reached with 65,536 slots, the reserved slot 0 among them, so at most 65,535 worlds can
        // be alive at once.
        throw std::length_error("too many worlds alive at once");
    }
    slots[slot] = {owner, serial};
    return slot;
}

void ReleaseSlot(std::uint16_t slot) {
    Slots()[slot] = {};
    FreeSlots().push_back(slot);
}

}  // namespace

// The generation table starts with the null entity's entry, so real indices begin at 1.
World::World() : _serial(NextSerial()), _generations(1, 0) {
    _slot = TakeSlot(this, _serial);
}

World::~World() {
    Destroy();
}

World* World::Find(std::uint16_t slot, std::uint32_t serial) {
    if (slot == 0) {
        return nullptr;
    }
    const WorldSlot& entry = Slots()[slot];
    return entry.Serial == serial ? entry.Owner : nullptr;
}

Entity World::NewEntity() {
    CheckAlive();
    std::uint32_t index = 0;
    if (!_freeIndices.empty()) {
        // A recycled index already carries the generation DestroyEntity raised, which is what sets
        // the new entity apart from handles to the old one.
        index = _freeIndices.back();
        _freeIndices.pop_back();
    } else if (_generations.size() <= std::numeric_limits<std::uint32_t>::max()) {
        index = static_cast<std::uint32_t>(_generations.size());
        // Generations start at 1 because 0 marks an absent record in the pool pages.
        _generations.push_back(1);
    } else {
        throw std::length_error("too many entities in one world");
    }
    ++_entityCount;
    return Entity(index, _generations[index], _slot, _serial);
}

void World::Destroy() {
    if (!_alive) {
        return;
    }
    _alive = false;
    // From here on handles to this world resolve to null, so a record destructor that checks an
    // entity during the clearing below finds it dead.
    ReleaseSlot(_slot);
    for (auto& [key, filter] : _filters) {
        // Filters and pools are emptied, not deleted, so a loop under way finds no members left
        // and ends.
        filter->Clear();
    }
    for (auto& pool : _pools) {
        if (pool) {
            pool->Clear();
        }
    }
    _generations.assign(1, 0);
    _freeIndices.clear();
    _entityCount = 0;
}

void World::CheckAlive() const {
    if (!_alive) {
        throw std::logic_error("the world is destroyed");
    }
}

// The caller has checked that the entity is current; the index alone cannot show that.
void World::DestroyEntity(std::uint32_t index) {
    for (std::size_t typeId = 0; typeId < _pools.size(); ++typeId) {
        if (_pools[typeId] && _pools[typeId]->Has(index)) {
            DelRecord(typeId, index);
        }
    }
    --_entityCount;
    // An index whose generation would wrap is retired, so no stale handle can match it again.
    if (++_generations[index] != 0) {
        _freeIndices.push_back(index);
    }
}

// Type ids are shared by the worlds, so a pool entry stays null for a type this world has not
// used. Both tables grow together, so an id that fits one fits the other.
void World::EnsurePoolSlot(std::size_t typeId) {
    if (typeId >= _pools.size()) {
        _pools.resize(typeId + 1);
        _filtersByType.resize(typeId + 1);
    }
}

bool World::Matches(const FilterBase& filter, std::uint32_t index) const {
    for (std::size_t typeId : filter.TypeIds()) {
        // A pool must exist for each type the filter lists, as the pointer is not tested.
        if (!_pools[typeId]->Has(index)) {
            return false;
        }
    }
    return true;
}

// Call this once the pool holds the new record, and not for an overwrite: Join does not look for
// duplicates and would list the entity twice.
void World::NotifyAdded(std::size_t typeId, std::uint32_t index) {
    for (FilterBase* filter : _filtersByType[typeId]) {
        if (Matches(*filter, index)) {
            filter->Join(index, _generations[index]);
        }
    }
}

void World::DelRecord(std::size_t typeId, std::uint32_t index) {
    // Filters are told before the record goes, since Matches needs it still present. When an
    // entity with two records is destroyed, a filter over both is left at the first deletion and
    // no longer matches at the second, so Leave is not repeated.
    for (FilterBase* filter : _filtersByType[typeId]) {
        if (Matches(*filter, index)) {
            filter->Leave(index);
        }
    }
    _pools[typeId]->Remove(index);
}

FilterBase& World::AddFilter(std::type_index key, std::unique_ptr<FilterBase> filter) {
    FilterBase& added = *filter;
    // The key must be new, or the filter would be destroyed while added still refers to it.
    _filters.emplace(key, std::move(filter));
    for (std::size_t typeId : added.TypeIds()) {
        _filtersByType[typeId].push_back(&added);
    }
    // Entities that already match join in index order.
    for (std::uint32_t index = 1; index < _generations.size(); ++index) {
        // Destroyed entities hold no records, so they fail the match without a test of their own.
        if (Matches(added, index)) {
            added.Join(index, _generations[index]);
        }
    }
    return added;
}

World* Entity::GetWorld() const {
    return World::Find(_worldSlot, _worldSerial);
}

bool Entity::IsAlive() const {
    const World* world = GetWorld();
    return world != nullptr && world->IsCurrent(*this);
}

World& Entity::LiveWorld() const {
    World* world = GetWorld();
    if (world == nullptr || !world->IsCurrent(*this)) {
        ThrowDeadEntity();
    }
    return *world;
}

void Entity::Destroy() const {
    // DestroyEntity would act on whatever entity now holds the index, so a stale handle has to be
    // stopped here.
    if (World* world = GetWorld(); world != nullptr && world->IsCurrent(*this)) {
        world->DestroyEntity(_index);
    }
}

}  // namespace engine
