/*
 * Builds a scene node around one transform, works out effective activation by walking up the
 * parents, and takes in further components. Activation changes and new components are both passed
 * to the scene's implementation only after the object's own fields are up to date.
 */
#include "engine/scene/scene_object.h"

#include <stdexcept>

#include "engine/scene/scene_impl.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    std::shared_ptr<Transform> transform(new Transform(), EndLifeAndDelete{});
    // Set by hand because Attach, which otherwise fills in the owner, rejects transforms. Adding
    // it here also makes the transform the first component.
    transform->_object = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->ParentObject()) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _scene->_impl->RefreshTree(*this);
}

SceneObject* SceneObject::ParentObject() const {
    Transform* parent = _transform->Parent();
    return parent != nullptr ? &parent->Object() : nullptr;
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        throw std::invalid_argument("AddComponent: object '" + _name +
                                    "' already has its transform");
    }
    component->_object = this;
    // Taken before the move empties the pointer, as Refresh still needs the component.
    Component& added = *component;
    _components.push_back(std::move(component));
    // Components are only ever added, so only an addition can change what a lookup answers.
    _lookups.clear();
    _scene->_impl->Refresh(added);
}

}  // namespace engine
