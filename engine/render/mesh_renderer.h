#pragma once
// Draws a mesh with a material at its object's transform. The mesh may be rewritten by
// someone else (the cloth); the renderer uploads it again whenever its revision changes.

#include <cstdint>
#include <memory>

#include "engine/core/mesh_data.h"
#include "engine/render/material.h"
#include "engine/render/view_volume.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<MeshData> Mesh;
    MaterialPtr Material;

    // This renderer's own copy of its material, cloned from the shared one on first use, so
    // fading one object does not fade every object that shares the material.
    const MaterialPtr& Instance();
    // The box around the mesh in this object's space, measured again when the mesh or its
    // revision changes.
    const Bounds& LocalBounds();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Held, not watched, so a new material can never pass for the clone at a reused address.
    MaterialPtr _instance;
    std::shared_ptr<MeshData> _boundsOf;  // held for the same reason
    std::uint64_t _boundsRevision = 0;
    Bounds _bounds;
    Membership _membership;  // in the renderer's members while enabled
};

}  // namespace engine
