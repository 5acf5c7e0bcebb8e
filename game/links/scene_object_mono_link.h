#pragma once
// Writes its own scene object as SceneObjectLink.

#include "engine/scene/scene_object.h"
#include "game/links/mono_link.h"
#include "game/records/link_records.h"

namespace game {

class SceneObjectMonoLink : public MonoLink<SceneObjectLink> {
public:
    void Make(engine::Entity entity) override { entity.Replace(SceneObjectLink{&Object()}); }
};

}  // namespace game
