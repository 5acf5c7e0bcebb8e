/*
 * Hands out a material of the renderer's own and a cached box round its mesh, and enters or leaves
 * the scene's mesh registry.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_members.h"
#include "engine/scene/join_module.h"

namespace engine {

const MaterialPtr& MeshRenderer::Instance() {
    if (!Material) {
        Material = std::make_shared<engine::Material>();
    } else if (_instance != Material) {
        // A Material assigned since the last call differs from _instance and is cloned once; the
        // next call finds them equal.
        Material = Material->Clone();
    }
    _instance = Material;
    return Material;
}

const Bounds& MeshRenderer::LocalBounds() {
    if (Mesh != _boundsOf || (Mesh && Mesh->Revision != _boundsRevision)) {
        _boundsOf = Mesh;
        _boundsRevision = Mesh ? Mesh->Revision : 0;
        _bounds = Mesh ? Bounds::Around(Mesh->Positions) : Bounds{};
    }
    return _bounds;
}

void MeshRenderer::OnEnable() {
    JoinModule(*this, &RenderMembers::Meshes, _membership);
}

void MeshRenderer::OnDisable() {
    _membership.Leave();
}

}  // namespace engine
