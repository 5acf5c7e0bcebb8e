#pragma once
// Holds entities and their records of any plain struct type, and the filters over them.
// Include this header for Entity's record operations too.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/filter.h"
#include "engine/ecs/record_pool.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Throws std::logic_error once the world is destroyed.
    Entity NewEntity();
    bool IsAlive() const { return _alive; }
    // Every entity and record goes; filters stay, empty, for whoever still holds them.
    void Destroy();
    std::size_t EntityCount() const { return _entityCount; }

    // The same filter object for the same type list; throws std::logic_error once destroyed.
    template <typename... Ts>
    Filter<Ts...>& GetFilter();

    // Removes every record of type T, as a one-frame step does.
    template <typename T>
    void DelAll();

private:
    friend class Entity;

    // Null for slot 0 and for a slot that no longer holds the world with that serial.
    static World* Find(std::uint16_t slot, std::uint32_t serial);

    bool IsCurrent(Entity entity) const {
        return entity._index != 0 && entity._index < _generations.size() &&
               _generations[entity._index] == entity._generation;
    }

    template <typename T>
    RecordPool<T>* FindPool() const {
        const std::size_t id = RecordTypeId<T>();
        return id < _pools.size() ? static_cast<RecordPool<T>*>(_pools[id].get()) : nullptr;
    }
    template <typename T>
    RecordPool<T>& Pool();
    // Null when the live entity has no T.
    template <typename T>
    T* FindRecord(Entity entity) const;
    template <typename T>
    T& AddOrGetRecord(Entity entity);
    template <typename T>
    bool HasRecord(std::uint32_t index) const {
        const RecordPool<T>* pool = FindPool<T>();
        return pool != nullptr && pool->Has(index);
    }

    void EnsurePoolSlot(std::size_t typeId);
    void NotifyAdded(std::size_t typeId, std::uint32_t index);
    void DelRecord(std::size_t typeId, std::uint32_t index);
    void DestroyEntity(std::uint32_t index);
    bool Matches(const FilterBase& filter, std::uint32_t index) const;
    void CheckAlive() const;
    FilterBase& AddFilter(std::type_index key, std::unique_ptr<FilterBase> filter);

    std::uint16_t _slot;
    std::uint32_t _serial;
    bool _alive = true;
    std::vector<std::uint16_t> _generations;  // by entity index; 0 never matches a handle
    std::vector<std::uint32_t> _freeIndices;
    std::size_t _entityCount = 0;
    std::vector<std::unique_ptr<RecordPoolBase>> _pools;   // by RecordTypeId
    std::vector<std::vector<FilterBase*>> _filtersByType;  // by RecordTypeId
    std::unordered_map<std::type_index, std::unique_ptr<FilterBase>> _filters;
};

template <typename... Ts>
Filter<Ts...>& World::GetFilter() {
    CheckAlive();
    const std::type_index key(typeid(Filter<Ts...>));
    if (auto found = _filters.find(key); found != _filters.end()) {
        return static_cast<Filter<Ts...>&>(*found->second);
    }
    std::unique_ptr<FilterBase> filter(
        new Filter<Ts...>(Pool<Ts>()..., _generations, _slot, _serial));
    return static_cast<Filter<Ts...>&>(AddFilter(key, std::move(filter)));
}

template <typename T>
void World::DelAll() {
    if (RecordPool<T>* pool = FindPool<T>()) {
        while (!pool->Owners().empty()) {
            DelRecord(RecordTypeId<T>(), pool->Owners().back());
        }
    }
}

template <typename T>
RecordPool<T>& World::Pool() {
    const std::size_t id = RecordTypeId<T>();
    EnsurePoolSlot(id);
    if (!_pools[id]) {
        _pools[id] = std::make_unique<RecordPool<T>>();
    }
    return static_cast<RecordPool<T>&>(*_pools[id]);
}

// The entity is alive, so a record stored under its index and generation is its own.
template <typename T>
T* World::FindRecord(Entity entity) const {
    RecordPool<T>* pool = FindPool<T>();
    return pool != nullptr ? pool->Find(entity._index, entity._generation) : nullptr;
}

template <typename T>
T& World::AddOrGetRecord(Entity entity) {
    if (T* record = FindRecord<T>(entity)) {
        return *record;
    }
    T& record = Pool<T>().Add(entity._index, entity._generation);
    NotifyAdded(RecordTypeId<T>(), entity._index);
    return record;
}

template <typename T>
T& Entity::Get() const {
    T* record = LiveWorld().FindRecord<T>(*this);
    if (record == nullptr) {
        ThrowMissingRecord(TypeName<T>());
    }
    return *record;
}

template <typename T>
bool Entity::Has() const {
    const World* world = GetWorld();
    return world != nullptr && world->IsCurrent(*this) && world->HasRecord<T>(_index);
}

template <typename T>
void Entity::Replace(const T& record) const {
    LiveWorld().AddOrGetRecord<T>(*this) = record;
}

template <typename T>
void Entity::Del() const {
    World* world = GetWorld();
    if (world != nullptr && world->IsCurrent(*this) && world->HasRecord<T>(_index)) {
        world->DelRecord(RecordTypeId<T>(), _index);
    }
}

}  // namespace engine
