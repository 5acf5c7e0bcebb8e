#pragma once
// Writes the renderer on its own object (null when it has none) as RendererLink.

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/links/mono_link.h"
#include "game/records/link_records.h"

namespace game {

class RendererMonoLink : public MonoLink<RendererLink> {
public:
    void Make(engine::Entity entity) override {
        entity.Replace(RendererLink{Object().GetComponent<engine::MeshRenderer>()});
    }
};

}  // namespace game
