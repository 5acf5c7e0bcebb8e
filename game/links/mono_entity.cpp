#include "game/links/mono_entity.h"

#include <typeinfo>

#include "engine/scene/scene_object.h"

namespace game {

void MonoEntity::Make(engine::Entity entity) {
    _entity = entity;
    _monoLinks.clear();
    for (MonoLinkBase* link : Object().GetComponents<MonoLinkBase>()) {
        _monoLinks.emplace_back(link);
    }
    for (const auto& ref : _monoLinks) {
        // A link's Make may have removed a later link; the Ref then reads null.
        MonoLinkBase* link = ref.Get();
        if (link != nullptr && typeid(*link) != typeid(MonoEntity)) {
            link->Make(entity);
        }
    }
}

}  // namespace game
