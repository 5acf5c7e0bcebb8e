/*
 * Runs the mesh generators through the same three checks: counts and bounds, unit normals that
 * point outward, and winding. A table gives the generator call and the expected numbers of a case,
 * and each test builds its mesh afresh. Outward is judged against an inner point chosen per shape,
 * since the origin would not do for a torus or a flat quad. Two plain tests cover refused and
 * clamped arguments.
 */
#include "engine/render/meshes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

struct MeshCase {
    // Also becomes the suffix of the test name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    std::string Name;
    std::function<std::shared_ptr<MeshData>()> Make;
    std::size_t Vertices;
    std::size_t Indices;
    Vector3 Min;
    Vector3 Max;
    // A point inside the surface near `position`, so outward normals point away from it.
    std::function<Vector3(const Vector3& position)> InnerPoint;
};

Vector3 Origin(const Vector3&) {
    return Vector3(0.0f);
}

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const MeshCase& meshCase, std::ostream* out) {
    *out << meshCase.Name;
}

class MeshesTest : public testing::TestWithParam<MeshCase> {};

TEST_P(MeshesTest, CountsAndBounds) {
    const MeshCase& expected = GetParam();
    const auto mesh = expected.Make();
    EXPECT_EQ(mesh->Positions.size(), expected.Vertices);
    EXPECT_EQ(mesh->Normals.size(), expected.Vertices);
    EXPECT_EQ(mesh->Uvs.size(), expected.Vertices);
    EXPECT_EQ(mesh->Indices.size(), expected.Indices);
    // The limits start inverted, so the first position replaces both. An empty mesh would keep
    // them and fail the comparison below.
    Vector3 min(1e9f);
    Vector3 max(-1e9f);
    for (const Vector3& position : mesh->Positions) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    EXPECT_TRUE(NearlyEqual(min, expected.Min)) << min.x << " " << min.y << " " << min.z;
    EXPECT_TRUE(NearlyEqual(max, expected.Max)) << max.x << " " << max.y << " " << max.z;
    for (std::uint32_t index : mesh->Indices) {
        ASSERT_LT(index, mesh->Positions.size());
    }
}

TEST_P(MeshesTest, NormalsAreUnitAndOutward) {
    const MeshCase& expected = GetParam();
    const auto mesh = expected.Make();
    for (std::size_t i = 0; i < mesh->Positions.size(); ++i) {
        const Vector3& position = mesh->Positions[i];
        const Vector3& normal = mesh->Normals[i];
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f) << "vertex " << i;
        // A positive dot product means the normal is less than 90 degrees away from the direction
        // out of the surface.
        EXPECT_GT(glm::dot(normal, position - expected.InnerPoint(position)), 0.0f)
            << "vertex " << i;
    }
}

// Clockwise seen from outside in our left-handed space means (b - a) x (c - a) points out.
TEST_P(MeshesTest, TrianglesAreClockwiseSeenFromOutside) {
    const auto mesh = GetParam().Make();
    const auto& p = mesh->Positions;
    int checked = 0;
    for (std::size_t i = 0; i < mesh->Indices.size(); i += 3) {
        const std::uint32_t a = mesh->Indices[i];
        const std::uint32_t b = mesh->Indices[i + 1];
        const std::uint32_t c = mesh->Indices[i + 2];
        const Vector3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::length(face) < 1e-7f) {
            continue;  // the collapsed corners at a sphere's poles or a cone's apex
        }
        const Vector3 centre = (p[a] + p[b] + p[c]) / 3.0f;
        EXPECT_GT(glm::dot(face, centre - GetParam().InnerPoint(centre)), 0.0f)
            << "triangle " << i / 3;
        ++checked;
    }
    // Without this, a mesh with no indices or only collapsed triangles would pass with nothing
    // compared.
    EXPECT_GT(checked, 0);
}

// The counts follow from the segments. A sphere of 16 by 8 has 17 by 9 vertices, as the first and
// last columns are separate, and 16 * 8 quads of 6 indices. A cylinder of 16 has 2 * 17 side
// vertices, and its two caps of 16 triangles add 2 * 16 * 3 = 96 indices.
INSTANTIATE_TEST_SUITE_P(
    Generators, MeshesTest,
    testing::Values(
        MeshCase{"Sphere", [] { return Meshes::Sphere(1.0f, 16, 8); }, 17 * 9, 16 * 8 * 6,
                 Vector3(-1.0f), Vector3(1.0f), Origin},
        MeshCase{"Torus", [] { return Meshes::Torus(1.0f, 0.25f, 24, 12); }, 25 * 13, 24 * 12 * 6,
                 Vector3(-1.25f, -0.25f, -1.25f), Vector3(1.25f, 0.25f, 1.25f),
                 [](const Vector3& p) { return glm::normalize(Vector3(p.x, 0.0f, p.z)); }},
        MeshCase{"Box",
                 [] {
                     // Six faces with four vertices of their own give 24, since a corner needs a
                     // different normal on each face; two triangles a face give 36 indices.
                     return Meshes::Box({1.0f, 2.0f, 3.0f});
                 },
                 24, 36, Vector3(-0.5f, -1.0f, -1.5f), Vector3(0.5f, 1.0f, 1.5f), Origin},
        MeshCase{"RoundedBox",
                 [] {
                     // Three steps at either rounded end and one flat strip between them make 7
                     // quads along a side, and so 8 vertices.
                     return Meshes::RoundedBox({1.0f, 2.0f, 1.0f}, 0.2f, 3);
                 },
                 6 * 8 * 8, 6 * 7 * 7 * 6, Vector3(-0.5f, -1.0f, -0.5f), Vector3(0.5f, 1.0f, 0.5f),
                 Origin},
        MeshCase{"Cylinder", [] { return Meshes::Cylinder(0.5f, 2.0f, 16); }, 34 + 2 * 18, 96 + 96,
                 Vector3(-0.5f, -1.0f, -0.5f), Vector3(0.5f, 1.0f, 0.5f), Origin},
        MeshCase{"Cone", [] { return Meshes::Cone(0.5f, 2.0f, 16); }, 34 + 18, 96 + 48,
                 Vector3(-0.5f, -1.0f, -0.5f), Vector3(0.5f, 1.0f, 0.5f), Origin},
        MeshCase{"Plane", [] { return Meshes::Plane(2.0f, 4.0f, 3); }, 16, 54,
                 Vector3(-1.0f, 0.0f, -2.0f), Vector3(1.0f, 0.0f, 2.0f),
                 [](const Vector3& p) { return p - kUp; }},
        MeshCase{"Quad", [] { return Meshes::Quad(2.0f, 1.0f); }, 4, 6, Vector3(-1.0f, -0.5f, 0.0f),
                 Vector3(1.0f, 0.5f, 0.0f), [](const Vector3& p) { return p + kForward; }}),
    [](const testing::TestParamInfo<MeshCase>& info) { return info.param.Name; });

TEST(MeshesArguments, TooFewSegmentsThrow) {
    // Two segments cannot enclose an area, and a plane needs at least one quad.
    EXPECT_THROW(Meshes::Sphere(1.0f, 2, 8), std::invalid_argument);
    EXPECT_THROW(Meshes::Torus(1.0f, 0.2f, 8, 2), std::invalid_argument);
    EXPECT_THROW(Meshes::Plane(1.0f, 1.0f, 0), std::invalid_argument);
}

TEST(MeshesArguments, RoundedBoxRadiusIsClampedToHalfTheSmallestSide) {
    // The radius of 5 comes down to 0.5, half the side of 1. That leaves no flat part, so the cube
    // becomes a sphere with its vertices 0.5 from the centre.
    const auto mesh = Meshes::RoundedBox({1.0f, 1.0f, 1.0f}, 5.0f, 4);
    for (const Vector3& position : mesh->Positions) {
        EXPECT_NEAR(glm::length(position), 0.5f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
