#pragma once
// Reading a scene part that the authored content must provide: a part that a broken scene or
// template lacks fails with a message naming it, never with a null dereference.

#include <stdexcept>
#include <string>

#include "engine/ecs/ecs_extensions_utilities.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/links/link_records.h"
#include "game/links/mono_entity.h"

namespace game {

// Throws std::logic_error "<who>: <what> is not set" when the reference reads null.
template <typename T>
T& Required(const engine::Ref<T>& reference, const char* who, const char* what) {
    if (reference.IsNull()) {
        throw std::logic_error(std::string(who) + ": " + what + " is not set");
    }
    return *reference;
}

// The part a link record of the entity refers to; the record must be there (GetOrThrowException)
// and its part set.
template <typename Link, typename T>
T& RequiredPart(engine::Entity entity, engine::Ref<T> Link::*part, const char* who,
                const char* what) {
    return Required(engine::EcsExtensionsUtilities::GetOrThrowException<Link>(entity).*part, who,
                    what);
}

// The MonoEntity of the scene object the entity is bound to, found through its TransformLink.
inline MonoEntity& BoundMonoEntity(engine::Entity entity, const char* who) {
    engine::Transform& transform =
        RequiredPart(entity, &TransformLink::Transform, who, "a transform");
    auto* monoEntity = transform.Object().GetComponent<MonoEntity>();
    if (monoEntity == nullptr) {
        throw std::logic_error(std::string(who) + ": " + transform.Object().Name() +
                               " has no MonoEntity");
    }
    return *monoEntity;
}

}  // namespace game
