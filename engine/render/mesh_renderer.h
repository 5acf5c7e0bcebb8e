#pragma once
// Draws a mesh with a material at its object's transform. The mesh may be rewritten by
// someone else (the cloth); the renderer uploads it again whenever its revision changes.

#include <memory>

#include "engine/core/mesh_data.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<MeshData> Mesh;
    MaterialPtr Material;

    // This renderer's own copy of its material, cloned from the shared one on first use, so
    // fading one object does not fade every object that shares the material.
    const MaterialPtr& Instance();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Held, not watched, so a new material can never pass for the clone at a reused address.
    MaterialPtr _instance;
    Membership _membership;  // in the renderer's members while enabled
};

}  // namespace engine
