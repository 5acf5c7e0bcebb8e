#pragma once
// The one check for a part of the scene or of a template instance that the code needs: a
// missing part fails with a message naming it, never with a null dereference.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/ecs/type_name.h"
#include "engine/render/camera.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/links/mono_entity.h"
#include "game/records/link_records.h"

namespace game {

class MissingPartError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The part behind reference; `name` says where it should be set, as "InGame.ProgressBar".
template <typename T>
T& Required(const engine::Ref<T>& reference, std::string_view name) {
    if (T* part = reference.Get()) {
        return *part;
    }
    throw MissingPartError(std::string(name) + " is not set");
}

// The part a link record of the entity refers to; the record must be there
// (GetOrThrowException) and its part set.
template <typename Link, typename T>
T& RequiredPart(engine::Entity entity, engine::Ref<T> Link::*part, std::string_view name) {
    return Required(engine::EcsExtensionsUtilities::GetOrThrowException<Link>(entity).*part, name);
}

// The first T on the object itself.
template <typename T>
T& RequiredComponent(const engine::SceneObject& object) {
    if (T* part = object.GetComponent<T>()) {
        return *part;
    }
    throw MissingPartError("The object '" + object.Name() + "' has no " +
                           std::string(engine::TypeName<T>()));
}

// The MonoEntity of the scene object the entity is bound to, found through its TransformLink.
inline MonoEntity& BoundMonoEntity(engine::Entity entity) {
    return RequiredComponent<MonoEntity>(
        RequiredPart(entity, &TransformLink::Transform, "TransformLink.Transform").Object());
}

inline engine::Camera& RequiredMainCamera(const engine::Scene& scene) {
    if (engine::Camera* camera = engine::Camera::Main(scene)) {
        return *camera;
    }
    throw MissingPartError("The scene has no main camera");
}

}  // namespace game
