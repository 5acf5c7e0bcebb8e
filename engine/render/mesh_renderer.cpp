#include "engine/render/mesh_renderer.h"

namespace engine {

const MaterialPtr& MeshRenderer::Instance() {
    if (!Material) {
        Material = std::make_shared<engine::Material>();
    } else if (_instance.lock() != Material) {
        Material = Material->Clone();
    }
    _instance = Material;
    return Material;
}

}  // namespace engine
