#pragma once
// A cheap handle to an entity (world, index, generation) that reads as dead once either is
// gone, never touching freed memory. Its record operations live in world.h, the one to include.

#include <cstdint>

namespace engine {

class World;

class Entity {
public:
    // The null entity: index 0, generation 0, no world.
    Entity() = default;

    // Null when the entity has no world or its world is destroyed.
    World* GetWorld() const;
    std::uint32_t GetIndex() const { return _index; }
    std::uint16_t GetGeneration() const { return _generation; }
    bool IsNull() const { return _index == 0 && _generation == 0; }
    // False for the null entity, a destroyed one, a stale handle and one of a destroyed world.
    bool IsAlive() const;

    // The record, read and written in place. Reading never adds one: throws std::out_of_range
    // "An entity has no {T} component." when it is missing, std::logic_error on a dead entity.
    template <typename T>
    T& Get() const;
    template <typename T>
    bool Has() const;
    // Sets the record, adding it when missing. Throws std::logic_error on a dead entity.
    template <typename T>
    void Replace(const T& record) const;
    // Removing an absent record, or from a dead entity, does nothing.
    template <typename T>
    void Del() const;
    // All its records go and its index is recycled; destroying a dead entity does nothing.
    void Destroy() const;

    friend bool operator==(const Entity&, const Entity&) = default;

private:
    friend class World;
    friend class FilterBase;

    Entity(std::uint32_t index, std::uint16_t generation, std::uint16_t worldSlot,
           std::uint32_t worldSerial)
        : _index(index),
          _generation(generation),
          _worldSlot(worldSlot),
          _worldSerial(worldSerial) {}

    // Throws std::logic_error when the entity is dead.
    World& LiveWorld() const;

    // The world is named by a registry slot and a serial, never by a raw pointer, so a handle
    // outliving its world finds the slot empty or reused instead of reading freed memory.
    std::uint32_t _index = 0;
    std::uint16_t _generation = 0;
    std::uint16_t _worldSlot = 0;
    std::uint32_t _worldSerial = 0;
};

}  // namespace engine
