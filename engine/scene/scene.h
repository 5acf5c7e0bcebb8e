#pragma once
// The scene: owner of every scene object, the steps of a frame that concern objects and
// behaviours (update, routines, late update, deferred destruction), template instantiation,
// named layers and the services (physics world, renderer, tweens) that modules register.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/layers.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_object.h"

namespace engine {

// The scene's roots in sibling order, read in place: nothing is copied, so no root may be
// created or destroyed while it is walked (copy it into a vector for that).
class RootObjectsView {
    using Owners = std::vector<std::shared_ptr<SceneObject>>;

public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SceneObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = SceneObject* const*;
        using reference = SceneObject*;

        Iterator() = default;
        explicit Iterator(Owners::const_iterator at) : _at(at) {}
        SceneObject* operator*() const { return _at->get(); }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++_at;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        Owners::const_iterator _at;
    };
    using const_iterator = Iterator;
    using value_type = SceneObject*;

    explicit RootObjectsView(const Owners& roots) : _roots(&roots) {}

    Iterator begin() const { return Iterator(_roots->begin()); }
    Iterator end() const { return Iterator(_roots->end()); }
    std::size_t size() const { return _roots->size(); }
    bool empty() const { return _roots->empty(); }
    SceneObject* front() const { return _roots->front().get(); }
    SceneObject* operator[](std::size_t index) const { return (*_roots)[index].get(); }

private:
    const Owners* _roots;
};

class Scene {
public:
    Scene();
    // Destroys every object at once, running OnDisable and OnDestroy.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    // The template's own placement, at the root.
    SceneObject& Instantiate(const Prefab& prefab);
    // Under parent, keeping the template's local placement.
    SceneObject& Instantiate(const Prefab& prefab, Transform& parent);
    // At a world position and rotation, at the root.
    SceneObject& Instantiate(const Prefab& prefab, const Vector3& position,
                             const Quaternion& rotation);
    // At a world position and rotation, under parent.
    SceneObject& Instantiate(const Prefab& prefab, const Vector3& position,
                             const Quaternion& rotation, Transform& parent);

    // Marks the object and its subtree; they leave at the end of the frame.
    void Destroy(SceneObject& object);
    // Removes the object and its subtree now (OnDisable, OnDestroy, then freed).
    void DestroyImmediate(SceneObject& object);

    RootObjectsView RootObjects() const;
    // Grows whenever an object is created, moves to another parent or changes its place among
    // its siblings; whoever caches something of the tree's shape compares it.
    std::uint64_t HierarchyVersion() const;
    // Every object of the tree, and every routine still running; for leak checks.
    std::size_t ObjectCount() const;
    std::size_t RoutineCount() const;
    Layers& GetLayers() { return _layers; }
    const Layers& GetLayers() const { return _layers; }

    const FrameTime& Time() const { return _time; }

    // Frame steps, called by the frame loop in this order.
    void BeginFrame(const FrameTime& time);
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void FlushDestroyed();

    // Services: one object per type, registered by the module that owns it (not owned here).
    template <typename T>
    void SetService(T* service) {
        _services[std::type_index(typeid(T))] = service;
    }
    template <typename T>
    T* GetService() const {
        auto found = _services.find(std::type_index(typeid(T)));
        return found == _services.end() ? nullptr : static_cast<T*>(found->second);
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class RegistryBase;

    struct RunningRoutine;
    class Impl;
    std::unique_ptr<Impl> _impl;
    Layers _layers;
    FrameTime _time;
    std::unordered_map<std::type_index, void*> _services;
};

}  // namespace engine
