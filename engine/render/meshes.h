#pragma once
// Procedural meshes centred on the origin, wound clockwise seen from outside, with outward
// normals and uvs in 0..1.

#include <memory>

#include "engine/core/mesh_data.h"

namespace engine {

class Meshes {
public:
    static std::shared_ptr<MeshData> Sphere(float radius, int segments, int rings);
    // Lies in the local x-z plane, the hole along y.
    static std::shared_ptr<MeshData> Torus(float majorRadius, float minorRadius, int segments,
                                           int sides);
    static std::shared_ptr<MeshData> Box(const Vector3& size);
    static std::shared_ptr<MeshData> RoundedBox(const Vector3& size, float radius, int segments);
    // Along y, from -height / 2 to height / 2, with both caps.
    static std::shared_ptr<MeshData> Cylinder(float radius, float height, int segments);
    // Base at -height / 2, apex at height / 2.
    static std::shared_ptr<MeshData> Cone(float radius, float height, int segments);
    // In the x-z plane, facing up, split into divisions x divisions cells.
    static std::shared_ptr<MeshData> Plane(float width, float depth, int divisions);
    // In the x-y plane, facing -z (towards a camera that looks along +z).
    static std::shared_ptr<MeshData> Quad(float width, float height);
};

}  // namespace engine
