#pragma once
// A node of the scene: a name, a layer, its own and effective activation, a transform and
// an ordered list of components. Children are owned through the object; the scene owns roots.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable / OnDisable on every component whose effective state changes, in tree order.
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    // True from the moment Destroy is asked for; the object goes at the end of the frame.
    bool IsDestroyed() const { return _destroyed; }
    // Ends when the last owner lets go, so a Ref to the object reads null from then on.
    LifeHandle Life() const { return _lifetime.Handle(); }

    // Adds a component after the existing ones. On an active object outside a template build
    // its Awake and OnEnable run at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        std::shared_ptr<T> component(new T(std::forward<Args>(args)...), EndLifeAndDelete{});
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component of type T (or derived), in the order they were added. The answer for
    // each type, none included, is remembered until a component is added, so asking again
    // casts nothing.
    template <typename T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& lookup : _lookups) {
            if (lookup.Type == type) {
                return static_cast<T*>(lookup.Found);
            }
        }
        T* found = FindComponent<T>();
        _lookups.push_back({type, found});
        return found;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // This object first, then its children depth-first in sibling order. Inactive objects are
    // skipped unless includeInactive is set.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&found](const SceneObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachComponentInChildren<T>(includeInactive,
                                      [&found](T& component) { found.push_back(&component); });
        return found;
    }

    // Calls visit(component) for the components GetComponentsInChildren would list, in the same
    // order, without building a list.
    template <typename T, typename Visit>
    void ForEachComponentInChildren(bool includeInactive, Visit&& visit) const {
        VisitTree(includeInactive, [&visit](const SceneObject& object) {
            for (const auto& component : object._components) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    visit(*typed);
                }
            }
            return true;
        });
    }

    // This object first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object != nullptr; object = object->ParentObject()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    SceneObject* ParentObject() const;
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;

    // The deleter of every owning pointer to an object or a component: Refs read null before
    // any destructor runs, so no destructor can reach a half-destroyed target through one.
    struct EndLifeAndDelete {
        void operator()(SceneObject* object) const {
            object->_lifetime.End();
            delete object;
        }
        void operator()(Component* component) const {
            component->_lifetime.End();
            delete component;
        }
    };

    // A remembered GetComponent answer. Keyed by the address of the type's info: a type with
    // two such records would only be searched for twice, never answered wrongly.
    struct Lookup {
        const std::type_info* Type;
        void* Found;
    };

    template <typename T>
    T* FindComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    void Attach(std::shared_ptr<Component> component);
    // Calls visit(object) for this object and its descendants until visit returns false.
    template <typename Visit>
    bool VisitTree(bool includeInactive, Visit&& visit) const;

    Scene* _scene;
    Lifetime _lifetime;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _released = false;        // taken out of the scene; only a running callback still holds it
    std::uint32_t _treeIndex = 0;  // place in a depth-first walk, as last numbered
    Transform* _transform = nullptr;
    std::vector<std::shared_ptr<Component>> _components;
    mutable std::vector<Lookup> _lookups;
    std::vector<std::shared_ptr<SceneObject>> _ownedChildren;
};

template <typename Visit>
bool SceneObject::VisitTree(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return true;
    }
    if (!visit(*this)) {
        return false;
    }
    for (int i = 0; i < _transform->ChildCount(); ++i) {
        if (!_transform->GetChild(i).Object().VisitTree(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
