#pragma once
// Writes its own transform as TransformLink.

#include "engine/scene/transform.h"
#include "game/links/mono_link.h"
#include "game/records/link_records.h"

namespace game {

class TransformMonoLink : public MonoLink<TransformLink> {
public:
    void Make(engine::Entity entity) override { entity.Replace(TransformLink{&GetTransform()}); }
};

}  // namespace game
