#pragma once
// Writes the mesh renderer on its own object (null when it has none) as MeshRendererLink.

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/links/mono_link.h"
#include "game/records/link_records.h"

namespace game {

class MeshRendererMonoLink : public MonoLink<MeshRendererLink> {
public:
    void Make(engine::Entity entity) override {
        entity.Replace(MeshRendererLink{Object().GetComponent<engine::MeshRenderer>()});
    }
};

}  // namespace game
