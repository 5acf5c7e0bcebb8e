#pragma once
// Triangle geometry in memory. Procedural meshes are built into it, the cloth rewrites it
// every step, and the renderer uploads it again whenever its revision changes.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshData {
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    std::vector<std::uint32_t> Indices;  // three per triangle, clockwise seen from outside
    std::uint64_t Revision = 1;

    void MarkChanged() { ++Revision; }
    // Smooth normals from the triangles (area weighted); resizes Normals to Positions.
    void RecalculateNormals();
};

}  // namespace engine
