#include "engine/core/mesh_data.h"

namespace engine {

void MeshData::RecalculateNormals() {
    Normals.assign(Positions.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < Indices.size(); i += 3) {
        const std::uint32_t a = Indices[i];
        const std::uint32_t b = Indices[i + 1];
        const std::uint32_t c = Indices[i + 2];
        // Clockwise from outside in left-handed space: (b - a) x (c - a) points outwards.
        const Vector3 faceNormal =
            glm::cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
        Normals[a] += faceNormal;
        Normals[b] += faceNormal;
        Normals[c] += faceNormal;
    }
    for (Vector3& normal : Normals) {
        const float length = glm::length(normal);
        normal = length > 0.0f ? normal / length : kUp;
    }
}

}  // namespace engine
