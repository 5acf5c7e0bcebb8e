/*
 * Checks the point list of a LineRenderer and the ribbon of triangles it builds for a given camera
 * position. BuildRibbon turns each segment between two points into two triangles, six vertices,
 * widened across both the segment and the view direction. The fixture's line is 0.2 wide, so
 * vertices lie 0.1 to either side of it. No renderer or window is needed.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

class LineRendererTest : public testing::Test {
protected:
    LineRendererTest() : _line(_scene.CreateObject("Trajectory").AddComponent<LineRenderer>()) {
        _line.Width = 0.2f;
    }

    // Must be declared before _line, which refers to a component created in this scene.
    Scene _scene;
    LineRenderer& _line;
};

TEST_F(LineRendererTest, PositionsGrowShrinkAndRejectBadIndices) {
    _line.SetPositionCount(3);
    _line.SetPosition(2, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(_line.PositionCount(), 3);
    EXPECT_EQ(_line.GetPosition(2), Vector3(1.0f, 2.0f, 3.0f));
    // Points added by growing start at the origin until they are set.
    EXPECT_EQ(_line.GetPosition(0), Vector3(0.0f));
    // With three points the valid indices are 0 to 2. A bad index and a negative count throw
    // different exception types.
    EXPECT_THROW(_line.SetPosition(3, {}), std::out_of_range);
    EXPECT_THROW(_line.GetPosition(-1), std::out_of_range);
    EXPECT_THROW(_line.SetPositionCount(-1), std::invalid_argument);
    _line.SetPositionCount(1);
    // Shrinking drops the points at the end, so index 2 is no longer valid.
    EXPECT_THROW(_line.GetPosition(2), std::out_of_range);
}

TEST_F(LineRendererTest, RibbonFacesTheCameraWithTheLinesWidth) {
    _line.SetPositionCount(3);
    _line.SetPosition(0, {0.0f, 0.0f, 0.0f});
    _line.SetPosition(1, {1.0f, 0.0f, 0.0f});
    _line.SetPosition(2, {2.0f, 0.0f, 0.0f});
    std::vector<Vertex2D> triangles;
    _line.BuildRibbon({1.0f, 0.0f, -10.0f}, triangles);
    // Three points make two segments of six vertices each.
    ASSERT_EQ(triangles.size(), 12u);
    for (const Vertex2D& vertex : triangles) {
        // Seen from -z the ribbon spreads along y, flat towards the camera.
        EXPECT_NEAR(std::abs(vertex.Position.y), 0.1f, 1e-5f);
        EXPECT_NEAR(vertex.Position.z, 0.0f, 1e-5f);
        EXPECT_EQ(vertex.Tint, _line.Color);
    }
    EXPECT_NEAR(triangles.front().Position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(triangles.back().Position.x, 2.0f, 1e-5f);
}

TEST_F(LineRendererTest, RibbonTurnsWithTheViewAndSurvivesSegmentsPointingAtTheCamera) {
    _line.SetPositionCount(3);
    _line.SetPosition(0, {0.0f, 0.0f, 0.0f});
    _line.SetPosition(1, {0.0f, 0.0f, 1.0f});
    _line.SetPosition(2, {0.0f, 0.0f, 2.0f});
    std::vector<Vertex2D> fromAbove;
    // The line runs along z and is seen from above, so its width must now spread along x.
    _line.BuildRibbon({0.0f, 10.0f, 1.0f}, fromAbove);
    for (const Vertex2D& vertex : fromAbove) {
        EXPECT_NEAR(std::abs(vertex.Position.x), 0.1f, 1e-5f);
    }
    std::vector<Vertex2D> endOn;
    // The camera lies on the line's own axis, where view and segment are parallel and their cross
    // product is zero. Normalising that would give NaN, yet all 12 vertices must come out finite.
    _line.BuildRibbon({0.0f, 0.0f, -10.0f}, endOn);
    ASSERT_EQ(endOn.size(), 12u);
    for (const Vertex2D& vertex : endOn) {
        EXPECT_TRUE(std::isfinite(vertex.Position.x) && std::isfinite(vertex.Position.y));
    }
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawNothingAndLocalPointsFollowTheObject) {
    std::vector<Vertex2D> triangles;
    _line.SetPositionCount(1);
    _line.BuildRibbon({0.0f, 0.0f, -10.0f}, triangles);
    EXPECT_TRUE(triangles.empty());
    _line.SetPositionCount(2);
    // Point 0 keeps its position at the origin, so the local line runs from there to x = 1.
    _line.SetPosition(1, {1.0f, 0.0f, 0.0f});
    _line.UseWorldSpace = false;
    _line.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    _line.BuildRibbon({0.0f, 5.0f, -10.0f}, triangles);
    ASSERT_EQ(triangles.size(), 6u);
    // The object's position lifts the line to y = 5, and half the width of 0.2 puts the vertex at
    // 4.9 or 5.1, just within the tolerance.
    EXPECT_NEAR(triangles[0].Position.y, 5.0f, 0.11f);
}

}  // namespace
}  // namespace engine
