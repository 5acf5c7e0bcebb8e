/*
 * Generates primitive shapes as indexed triangles with a position, normal and UV per vertex. Most
 * shapes hand AddSurface a function that maps u, v in 0..1 to a surface point; AddBoxFaces does
 * this for six faces, and AddCap adds the flat discs. All triangles pass through AddTriangle,
 * which reads stored positions and normals to pick the winding, so vertices must be added before
 * the triangles that use them. The helpers append, which lets one mesh be built from several
 * surfaces.
 */
#include "engine/render/meshes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();
constexpr float kPi = glm::pi<float>();

struct SurfacePoint {
    Vector3 Position;
    Vector3 Normal;
};

// The minimums keep the grid divisions away from zero and the shapes solid: two segments would
// flatten a sphere, and a single ring would leave only its poles.
void RequireAtLeast(int value, int minimum, const char* what) {
    if (value < minimum) {
        throw std::invalid_argument(std::string(what) + " must be at least " +
                                    std::to_string(minimum) + ", got " + std::to_string(value));
    }
}

// The three arrays grow together, so the returned index is valid in each of them.
std::uint32_t AddVertex(MeshData& mesh, const SurfacePoint& point, const Vector2& uv) {
    mesh.Positions.push_back(point.Position);
    mesh.Normals.push_back(point.Normal);
    mesh.Uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.Positions.size() - 1);
}

// Orders the corners so the triangle is clockwise seen from the side its normals point to;
// generators then never have to get each parametrisation's handedness right by hand.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = mesh.Positions;
    // With a = (0,0,0), b = (1,0,0), c = (0,0,1) and normals (0,1,0), the cross product is
    // (0,-1,0) and the dot product -3, so the order becomes a, c, b. Summing the three normals
    // gives a usable direction on curved surfaces too. A triangle without area gives 0 and keeps
    // its order.
    const Vector3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    const Vector3 normal = mesh.Normals[a] + mesh.Normals[b] + mesh.Normals[c];
    if (glm::dot(face, normal) < 0.0f) {
        std::swap(b, c);
    }
    mesh.Indices.insert(mesh.Indices.end(), {a, b, c});
}

// A (columns + 1) x (rows + 1) vertex grid over u, v in 0..1.
template <typename PointAt>
void AddSurface(MeshData& mesh, int columns, int rows, PointAt pointAt) {
    // Indices are offset by the vertices already in the mesh, so a surface can follow another one.
    const auto first = static_cast<std::uint32_t>(mesh.Positions.size());
    for (int row = 0; row <= rows; ++row) {
        // The inclusive bounds repeat the first column at u = 1 on closed shapes. The seam needs
        // both copies, because the same position carries two different UVs.
        for (int column = 0; column <= columns; ++column) {
            const Vector2 uv(static_cast<float>(column) / static_cast<float>(columns),
                             static_cast<float>(row) / static_cast<float>(rows));
            AddVertex(mesh, pointAt(uv.x, uv.y), uv);
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // With 2 columns, a stride of 3 and first = 0, the first cell gives triangles 0, 3, 1
            // and 1, 3, 4 before any swap.
            const std::uint32_t corner = first + static_cast<std::uint32_t>(row) * stride +
                                         static_cast<std::uint32_t>(column);
            AddTriangle(mesh, corner, corner + stride, corner + 1);
            AddTriangle(mesh, corner + 1, corner + stride, corner + stride + 1);
        }
    }
}

// A flat disc at height y facing along normalY (+1 up, -1 down).
void AddCap(MeshData& mesh, float radius, float y, float normalY, int segments) {
    const Vector3 normal(0.0f, normalY, 0.0f);
    // The cap has its own vertices even where it meets a side wall, since the normals differ there
    // and sharing them would smooth the hard rim.
    const std::uint32_t centre =
        AddVertex(mesh, {Vector3(0.0f, y, 0.0f), normal}, Vector2(0.5f, 0.5f));
    const auto ringStart = static_cast<std::uint32_t>(mesh.Positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 direction(std::cos(angle), std::sin(angle));
        AddVertex(mesh, {Vector3(direction.x * radius, y, direction.y * radius), normal},
                  Vector2(0.5f) + direction * 0.5f);
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t at = ringStart + static_cast<std::uint32_t>(i);
        AddTriangle(mesh, centre, at, at + 1);
    }
}

// The six faces of an axis-aligned box as grids over `steps` on the two in-plane axes; the
// face's own axis gets +-faceStep. pointAt maps those grid coordinates to the surface.
template <typename PointAt>
void AddBoxFaces(MeshData& mesh, const std::vector<float>& steps, float faceStep, PointAt pointAt) {
    const int cells = static_cast<int>(steps.size()) - 1;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int uAxis = (axis + 1) % 3;
            const int vAxis = (axis + 2) % 3;
            AddSurface(mesh, cells, cells, [&](float u, float v) {
                Vector3 unit(0.0f);
                unit[axis] = side * faceStep;
                // u was made as column / cells, so u * cells can land just below a whole number;
                // rounding recovers the column where truncation could pick the one before.
                unit[uAxis] = steps[static_cast<std::size_t>(std::lround(u * cells))];
                unit[vAxis] = steps[static_cast<std::size_t>(std::lround(v * cells))];
                Vector3 faceNormal(0.0f);
                faceNormal[axis] = side;
                return pointAt(unit, faceNormal);
            });
        }
    }
}

}  // namespace

std::shared_ptr<MeshData> Meshes::Sphere(float radius, int segments, int rings) {
    RequireAtLeast(segments, 3, "sphere segments");
    RequireAtLeast(rings, 2, "sphere rings");
    auto mesh = std::make_shared<MeshData>();
    // v climbs from the bottom pole to the top one and u goes round the axis. Each pole row
    // collapses to practically one point, so one triangle of every cell touching it has no real
    // area.
    AddSurface(*mesh, segments, rings, [radius](float u, float v) {
        const float theta = v * kPi;
        const float phi = u * kTwoPi;
        const Vector3 normal(std::sin(theta) * std::cos(phi), -std::cos(theta),
                             std::sin(theta) * std::sin(phi));
        return SurfacePoint{normal * radius, normal};
    });
    return mesh;
}

std::shared_ptr<MeshData> Meshes::Torus(float majorRadius, float minorRadius, int segments,
                                        int sides) {
    RequireAtLeast(segments, 3, "torus segments");
    RequireAtLeast(sides, 3, "torus sides");
    auto mesh = std::make_shared<MeshData>();
    // u goes round the ring and v round the tube. With radii 2 and 0.5, v = 0 lies 2.5 from the
    // axis and v = 0.5 lies 1.5 from it.
    AddSurface(*mesh, segments, sides, [=](float u, float v) {
        const Vector3 outward(std::cos(u * kTwoPi), 0.0f, std::sin(u * kTwoPi));
        const Vector3 normal = outward * std::cos(v * kTwoPi) + kUp * std::sin(v * kTwoPi);
        return SurfacePoint{outward * majorRadius + normal * minorRadius, normal};
    });
    return mesh;
}

std::shared_ptr<MeshData> Meshes::Box(const Vector3& size) {
    auto mesh = std::make_shared<MeshData>();
    const Vector3 half = size * 0.5f;
    // One cell per face gives 4 vertices each, 24 in total; corners are not shared between faces,
    // which keeps the shading flat.
    AddBoxFaces(*mesh, {-1.0f, 1.0f}, 1.0f, [half](const Vector3& unit, const Vector3& faceNormal) {
        return SurfacePoint{unit * half, faceNormal};
    });
    return mesh;
}

std::shared_ptr<MeshData> Meshes::RoundedBox(const Vector3& size, float radius, int segments) {
    RequireAtLeast(segments, 1, "rounded box segments");
    const Vector3 half = size * 0.5f;
    // The radius is capped at the smallest half size so that inner below never goes negative: size
    // (1, 2, 4) with radius 0.8 gets 0.5.
    const float corner = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (corner <= 0.0f) {
        return Box(size);
    }
    // Grid steps: -2..-1 crosses the low rounded edge, 1..2 the high one, with one flat cell
    // between; they become lengths per axis below, so each axis keeps its own flat width.
    std::vector<float> steps;
    // Two segments give the steps -2, -1.5, -1, 1, 1.5, 2, which is five cells per face direction.
    for (int i = 0; i <= segments; ++i) {
        steps.push_back(-2.0f + static_cast<float>(i) / static_cast<float>(segments));
    }
    for (int i = 0; i <= segments; ++i) {
        steps.push_back(1.0f + static_cast<float>(i) / static_cast<float>(segments));
    }
    auto mesh = std::make_shared<MeshData>();
    const Vector3 inner = half - Vector3(corner);
    AddBoxFaces(*mesh, steps, 2.0f, [&](const Vector3& step, const Vector3& faceNormal) {
        Vector3 onFace;
        for (int axis = 0; axis < 3; ++axis) {
            const float t = step[axis];
            // Steps of 1 and 2 map to the inner box and the outer face. With half = 1 and corner =
            // 0.25, t = 1.5 gives 0.75 + 0.125 = 0.875, and t = -1.5 mirrors it.
            onFace[axis] =
                t < 0.0f ? -inner[axis] + (t + 1.0f) * corner : inner[axis] + (t - 1.0f) * corner;
        }
        // The nearest point of the inner box is the centre of the rounding, and the point is moved
        // to distance corner from it. On the flat part it stays put; at an edge it is pulled in.
        // Faces that meet compute the same point and normal along their common edge, so the
        // shading runs on smoothly.
        const Vector3 core = glm::clamp(onFace, -inner, inner);
        const Vector3 offset = onFace - core;
        const float length = glm::length(offset);
        // The face's own axis alone puts the offset at about corner, so faceNormal is used only
        // when the radius itself is tiny.
        const Vector3 normal = length > 1e-6f ? offset / length : faceNormal;
        return SurfacePoint{core + normal * corner, normal};
    });
    return mesh;
}

std::shared_ptr<MeshData> Meshes::Cylinder(float radius, float height, int segments) {
    RequireAtLeast(segments, 3, "cylinder segments");
    auto mesh = std::make_shared<MeshData>();
    const float half = height * 0.5f;
    // The wall is straight, so one row is enough; v * height - half centres it on the origin, from
    // -1 to 1 for a height of 2.
    AddSurface(*mesh, segments, 1, [=](float u, float v) {
        const Vector3 normal(std::cos(u * kTwoPi), 0.0f, std::sin(u * kTwoPi));
        return SurfacePoint{normal * radius + kUp * (v * height - half), normal};
    });
    AddCap(*mesh, radius, half, 1.0f, segments);
    AddCap(*mesh, radius, -half, -1.0f, segments);
    return mesh;
}

std::shared_ptr<MeshData> Meshes::Cone(float radius, float height, int segments) {
    RequireAtLeast(segments, 3, "cone segments");
    auto mesh = std::make_shared<MeshData>();
    const float half = height * 0.5f;
    AddSurface(*mesh, segments, 1, [=](float u, float v) {
        const Vector3 outward(std::cos(u * kTwoPi), 0.0f, std::sin(u * kTwoPi));
        // The wall moves inwards by radius while rising by height, so its perpendicular has those
        // two swapped: radius 3 and height 4 give 0.8 outward and 0.6 up.
        const Vector3 normal = glm::normalize(outward * height + kUp * radius);
        // At v = 1 all vertices sit on the tip but keep separate normals, so each side is lit by
        // its own direction.
        return SurfacePoint{outward * (radius * (1.0f - v)) + kUp * (v * height - half), normal};
    });
    AddCap(*mesh, radius, -half, -1.0f, segments);
    return mesh;
}

std::shared_ptr<MeshData> Meshes::Plane(float width, float depth, int divisions) {
    RequireAtLeast(divisions, 1, "plane divisions");
    auto mesh = std::make_shared<MeshData>();
    AddSurface(*mesh, divisions, divisions, [=](float u, float v) {
        return SurfacePoint{Vector3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), kUp};
    });
    return mesh;
}

std::shared_ptr<MeshData> Meshes::Quad(float width, float height) {
    auto mesh = std::make_shared<MeshData>();
    // The quad lies in the XY plane around the origin and faces -kForward, so its front is seen
    // when looking along kForward.
    AddSurface(*mesh, 1, 1, [=](float u, float v) {
        return SurfacePoint{Vector3((u - 0.5f) * width, (v - 0.5f) * height, 0.0f), -kForward};
    });
    return mesh;
}

}  // namespace engine
