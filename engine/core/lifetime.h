#pragma once
// The one way the engine holds something that can die: a slot with a generation.
//
// An owner keeps a Lifetime, which takes a slot in one process-wide table of generations;
// ending it (at the latest when it is destroyed) bumps the slot's generation and frees the slot.
// A LifeHandle copies slot and generation and reads dead from then on; Handle<T> pairs one with
// a pointer that it gives out only while the target lives. Reading a handle touches the table,
// never the target, so handles may outlive their targets, their stores and their modules.
// Main thread only, like the rest of the engine.
//
//     class Ball { public: LifeHandle Life() const { return _life.Handle(); } Lifetime _life; };
//     Handle<Ball> ball(&someBall);        // or Handle<Ball>(&someBall, someBall.Life())
//     if (Ball* alive = ball.Get()) { ... }  // null once someBall is gone

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

struct LifeTable {
    // By slot; slot 0 is never handed out and its generation matches no handle.
    std::vector<std::uint32_t> Generations{1};
    std::vector<std::uint32_t> FreeSlots;
};

// Never freed: lifetimes of static objects may end after every other static is gone.
inline LifeTable& Lives() {
    static LifeTable* const table = new LifeTable();
    return *table;
}

}  // namespace detail

class LifeHandle {
public:
    // The null handle, which is never alive.
    LifeHandle() = default;

    bool IsAlive() const { return detail::Lives().Generations[_slot] == _generation; }
    bool IsNull() const { return _slot == 0; }

    friend bool operator==(const LifeHandle&, const LifeHandle&) = default;

private:
    friend class Lifetime;

    LifeHandle(std::uint32_t slot, std::uint32_t generation)
        : _slot(slot), _generation(generation) {}

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

class Lifetime {
public:
    Lifetime();
    ~Lifetime() { End(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Alive until End; the null handle once ended.
    LifeHandle Handle() const { return {_slot, _generation}; }
    // Every handle reads dead from here on. For an owner whose own destruction must already
    // read dead (its destructors may reach code that checks handles); later calls do nothing.
    void End();

private:
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// A pointer to a T that reads null once the T's lifetime has ended. Made from a T* alone when
// T has `LifeHandle Life() const` (scene objects and components do).
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target) {
        if (target != nullptr) {
            _life = target->Life();
        }
    }
    Handle(T& target) : Handle(&target) {}
    Handle(T* target, LifeHandle life) : _target(target), _life(life) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : _target(other.Get()), _life(other._life) {}

    // The target, or null once it is gone (or was never set).
    T* Get() const { return _life.IsAlive() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return _life.IsAlive(); }
    bool IsNull() const { return !_life.IsAlive(); }

    LifeHandle Life() const { return _life; }

    // The same target, alive or not.
    friend bool operator==(const Handle& a, const Handle& b) { return a._life == b._life; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.IsNull(); }

private:
    template <typename>
    friend class Handle;

    T* _target = nullptr;
    LifeHandle _life;
};

}  // namespace engine
