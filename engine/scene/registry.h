#pragma once
// How a module learns of its components: a component joins the module's registry when it is
// enabled and leaves it when it is disabled or destroyed, so the module never walks the scene
// tree nor casts components to find its own. The scene's update passes use one too.
//
//     class Spinner : public Component {
//     protected:
//         void OnEnable() override { Spinners::Of(GetScene()).Members.Join(*this, _membership); }
//         void OnDisable() override { _membership.Leave(); }
//     private:
//         Membership _membership;  // also leaves by itself when the component is destroyed
//     };
//
//     spinners.Members.ForEach([](Spinner& spinner) { spinner.Spin(); });  // in tree order
//
// Members are visited in tree order (a depth-first walk of the scene in sibling order, and
// within an object in the order its components were added); the order is brought up to date
// before a walk when members joined or the tree changed since the last one. Members may join
// and leave while the registry is walked: one that leaves is not visited again, one that joins
// is visited from the next walk on. Joining, leaving and walking allocate nothing once the
// registry has grown to its size. Every member belongs to one scene; a registry left empty
// may outlive that scene and take members of another.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Scene;
class RegistryBase;

// A component's place in one registry.
class Membership {
public:
    Membership() = default;
    ~Membership() { Leave(); }
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;

    bool IsMember() const { return _registry != nullptr; }
    // Leaving when not a member does nothing.
    void Leave();

private:
    friend class RegistryBase;

    RegistryBase* _registry = nullptr;
    std::size_t _index = 0;
};

// The bookkeeping behind Registry<T>, which adds only the member type.
class RegistryBase {
public:
    RegistryBase() = default;
    // Members still in it become members of nothing.
    ~RegistryBase();
    RegistryBase(const RegistryBase&) = delete;
    RegistryBase& operator=(const RegistryBase&) = delete;

    // Members now in it.
    std::size_t Count() const { return _entries.size() - _left; }

protected:
    struct Entry {
        void* Member = nullptr;  // the typed member; null once it left
        const Component* AsComponent = nullptr;
        Membership* Link = nullptr;
        std::uint32_t Place = 0;  // on its object
        std::uint64_t Order = 0;  // in the tree, as last sorted
    };

    // Marks a walk, so that leaving only blanks an entry and joining only appends.
    class Walk {
    public:
        explicit Walk(RegistryBase& registry);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        RegistryBase& _registry;
    };

    // A member of another registry (or of this one) leaves that first.
    void JoinEntry(void* member, const Component& component, Membership& membership);
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    friend class Membership;

    void LeaveEntry(std::size_t index);
    // Drops the entries of members that left and puts the rest in tree order.
    void Tidy();
    void Compact();
    void Relink();

    std::vector<Entry> _entries;
    std::size_t _left = 0;
    std::size_t _sortedCount = 0;  // entries [0, _sortedCount) are in tree order
    std::uint64_t _sortedAtTreeVersion = 0;
    Scene* _scene = nullptr;
    int _walks = 0;
};

template <typename T>
class Registry : public RegistryBase {
public:
    void Join(T& member, Membership& membership) { JoinEntry(&member, member, membership); }

    template <typename Visit>
    void ForEach(Visit&& visit) {
        const Walk walk(*this);
        // By index, since members that join meanwhile may move the entries.
        const std::size_t count = Entries().size();
        for (std::size_t i = 0; i < count; ++i) {
            if (void* member = Entries()[i].Member) {
                visit(*static_cast<T*>(member));
            }
        }
    }
};

}  // namespace engine
