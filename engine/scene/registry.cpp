/*
 * Keeps the members of a registry in a list that is put in order only when a walk begins. Joining
 * appends and leaving blanks the entry, so a running walk keeps its positions. Entry and
 * Membership point at each other, so whatever moves entries must also renew the indices in the
 * memberships.
 */
#include "engine/scene/registry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_impl.h"

namespace engine {

void Membership::Leave() {
    if (_registry != nullptr) {
        _registry->LeaveEntry(_index);
    }
}

RegistryBase::~RegistryBase() {
    for (const Entry& entry : _entries) {
        if (entry.Member != nullptr) {
            // Cuts the link from the other side, so a membership that outlives the registry does
            // not call into it.
            entry.Link->_registry = nullptr;
        }
    }
}

RegistryBase::Walk::Walk(RegistryBase& registry) : _registry(registry) {
    // A nested walk must not tidy, as that would move entries under the outer walk's index.
    if (_registry._walks == 0) {
        _registry.Tidy();
    }
    ++_registry._walks;
}

RegistryBase::Walk::~Walk() {
    --_registry._walks;
}

void RegistryBase::JoinEntry(void* member, const Component& component, Membership& membership) {
    Scene& scene = component.GetScene();
    if (_scene != nullptr && _scene != &scene) {
        throw std::invalid_argument("Registry: a component of another scene cannot join");
    }
    _scene = &scene;
    membership.Leave();
    membership._registry = this;
    membership._index = _entries.size();
    // The order stays 0 until the next Tidy works it out; the new entry lies beyond the sorted
    // part.
    _entries.push_back({member, &component, &membership, Scene::Impl::PlaceOnObject(component), 0});
}

void RegistryBase::LeaveEntry(std::size_t index) {
    Entry& entry = _entries[index];
    entry.Link->_registry = nullptr;
    entry.Member = nullptr;
    ++_left;
    // An empty registry belongs to no scene, so it may outlive its scene and serve another.
    if (Count() == 0) {
        _scene = nullptr;
    }
    // Outside a walk the blanks go once they are most of the list, else at the next walk.
    if (_walks == 0 && _left * 2 > _entries.size()) {
        Compact();
    }
}

void RegistryBase::Tidy() {
    if (_left > 0) {
        Compact();
    }
    if (_scene == nullptr) {
        return;
    }
    Scene::Impl& scene = *_scene->_impl;
    const std::uint64_t treeVersion = _scene->HierarchyVersion();
    const bool treeChanged = treeVersion != _sortedAtTreeVersion;
    if (!treeChanged && _sortedCount == _entries.size()) {
        return;
    }
    // When the tree is unchanged, the sorted entries keep their order values and just the
    // newcomers need one.
    const std::size_t firstNew = treeChanged ? 0 : _sortedCount;
    for (std::size_t i = firstNew; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        const std::uint64_t treeIndex = scene.TreeIndexOf(entry.AsComponent->Object());
        // Tree index in the high half, place on the object in the low half: index 3 and place 2
        // give 3 * 2^32 + 2, which sorts after everything on object 2.
        entry.Order = treeIndex << 32 | entry.Place;
    }
    const auto byOrder = [](const Entry& a, const Entry& b) { return a.Order < b.Order; };
    if (!std::is_sorted(_entries.begin(), _entries.end(), byOrder)) {
        std::sort(_entries.begin(), _entries.end(), byOrder);
        Relink();
    }
    _sortedAtTreeVersion = treeVersion;
    _sortedCount = _entries.size();
}

void RegistryBase::Compact() {
    std::size_t kept = 0;
    std::size_t sortedKept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].Member == nullptr) {
            continue;
        }
        // Survivors of the sorted part stay sorted among themselves: if one of four sorted entries
        // left, three remain.
        sortedKept += i < _sortedCount ? 1 : 0;
        _entries[kept++] = _entries[i];
    }
    _entries.resize(kept);
    _sortedCount = sortedKept;
    _left = 0;
    Relink();
}

void RegistryBase::Relink() {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        _entries[i].Link->_index = i;
    }
}

}  // namespace engine
