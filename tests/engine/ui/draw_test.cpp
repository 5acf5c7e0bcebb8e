/*
 * Checks the triangles that graphics produce, by drawing the canvas into a list and reading its
 * batches back. Each test builds elements, calls Draw and compares positions, tints or counts,
 * mostly in a 1080 x 1920 window where one unit is one pixel and the centre is (540, 960). The
 * batches are in draw order, so flattening them gives the order from back to front. The world
 * label tests pass a camera matrix to Ui.Draw themselves, and so clear the list first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/box_shape.h"
#include "engine/ui/circle_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/world_label.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class DrawTest : public UiFixture {
protected:
    // The red value serves as the element's label: all images lie on the same spot, and DrawnReds
    // tells them apart by it.
    Image& AddImage(const std::string& name, float red, SceneObject* parent = nullptr) {
        auto& image = Element(name, {100, 100}, {0, 0}, parent).AddComponent<Image>();
        image.Color = {red, 0, 0, 1};
        return image;
    }

    // The red channel of each drawn quad's first vertex, in draw order.
    std::vector<float> DrawnReds() const {
        std::vector<float> reds;
        for (const DrawBatch2D& batch : List.Batches()) {
            // A plain image is one quad of two triangles, so every sixth vertex starts a new one.
            // This does not hold for shapes such as circles.
            for (std::size_t i = 0; i < batch.Triangles.size(); i += 6) {
                reds.push_back(batch.Triangles[i].Tint.r);
            }
        }
        return reds;
    }

    std::vector<Vertex2D> AllVertices() const {
        std::vector<Vertex2D> vertices;
        for (const DrawBatch2D& batch : List.Batches()) {
            vertices.insert(vertices.end(), batch.Triangles.begin(), batch.Triangles.end());
        }
        return vertices;
    }
};

TEST_F(DrawTest, ParentsBeforeChildrenInSiblingOrder) {
    Image& a = AddImage("a", 0.1f);
    AddImage("a child", 0.2f, &a.Object());
    Image& b = AddImage("b", 0.3f);
    Draw();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f, 0.3f}));

    // The child is drawn right after its parent in both orders, so moving b to the front of the
    // siblings does not split a from its child.
    b.GetTransform().SetAsFirstSibling();
    Draw();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.3f, 0.1f, 0.2f}));
}

TEST_F(DrawTest, InactiveSubtreesAndDisabledGraphicsAreSkipped) {
    Image& a = AddImage("a", 0.1f);
    AddImage("a child", 0.2f, &a.Object());
    Image& b = AddImage("b", 0.3f);
    AddImage("c", 0.4f);
    // Deactivating the object hides its child too, while disabling b's component hides that
    // graphic alone.
    a.Object().SetActive(false);
    b.SetEnabled(false);
    Draw();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.4f}));
}

TEST_F(DrawTest, ScreenCanvasIsDrawnInPixels) {
    AddImage("a", 1.0f);
    Draw(540, 960);
    ASSERT_EQ(List.Batches().size(), 1u);
    const DrawBatch2D& batch = List.Batches()[0];
    EXPECT_FALSE(batch.DepthTested);
    // 100 units at scale 0.5 around the window's centre.
    EXPECT_EQ(batch.Triangles[0].Position, Vector3(245, 455, 0));
    EXPECT_EQ(batch.Triangles[2].Position, Vector3(295, 505, 0));
    // The window's far corner must land on (1, 1), the corner of clip space.
    const Vector4 topRight = batch.ToClip * Vector4(540, 960, 0, 1);
    EXPECT_NEAR(topRight.x, 1.0f, 1e-5f);
    EXPECT_NEAR(topRight.y, 1.0f, 1e-5f);
}

TEST_F(DrawTest, ShadowIsDrawnFirstWithItsAlphaTimesTheGraphics) {
    Image& image = AddImage("a", 1.0f);
    image.Color.a = 0.5f;
    auto& shadow = image.Object().AddComponent<Shadow>();
    shadow.Offset = {10, -10};
    shadow.Color = {0, 0, 1, 0.8f};
    Draw();
    const std::vector<Vertex2D> vertices = AllVertices();
    // Two quads: the first six vertices are the shadow's and the last six the image's.
    ASSERT_EQ(vertices.size(), 12u);
    // 0.8 * 0.5 = 0.4, and halving a float loses no digits, so the exact comparison holds.
    EXPECT_EQ(vertices[0].Tint, (Color{0, 0, 1, 0.4f}));
    // Vertices 0 and 6 are the same corner of the two quads, so their difference is the shadow's
    // offset.
    EXPECT_EQ(vertices[0].Position - vertices[6].Position, Vector3(10, -10, 0));
    EXPECT_EQ(vertices[6].Tint, (Color{1, 0, 0, 0.5f}));
}

// The sign of Fill gives the direction: 0.5 covers the right half, x from 0 to 100, and -0.5 the
// left half. Half a turn is 32 segments, hence 64 triangles. Values beyond a full turn, such as 3,
// draw just one.
struct FillCase {
    float Fill;
    int Triangles;         // 2 per segment, 64 segments per turn
    float MinXFromCentre;  // smallest x - centre over all vertices
    float MaxXFromCentre;
};

class CircleFillTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(CircleFillTest, FillAmountSweepsFromTwelveOClock) {
    const FillCase& c = GetParam();
    auto& circle = Element("ring", {200, 200}).AddComponent<CircleShape>();
    circle.Thickness = 20;
    circle.FillAmount = c.Fill;
    Draw();
    EXPECT_EQ(TriangleCount(), c.Triangles);
    // Nothing was drawn, so there would be no vertices to take a minimum or maximum from.
    if (c.Triangles == 0) {
        return;
    }
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex2D& v : AllVertices()) {
        minX = std::min(minX, v.Position.x - 540);
        maxX = std::max(maxX, v.Position.x - 540);
    }
    EXPECT_NEAR(minX, c.MinXFromCentre, 1e-3f);
    EXPECT_NEAR(maxX, c.MaxXFromCentre, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Fills, CircleFillTest,
                         ::testing::Values(FillCase{1.0f, 128, -100, 100},
                                           FillCase{-1.0f, 128, -100, 100}, FillCase{0.0f, 0, 0, 0},
                                           FillCase{0.5f, 64, 0, 100}, FillCase{-0.5f, 64, -100, 0},
                                           FillCase{3.0f, 128, -100, 100}));

TEST_F(DrawTest, FullRingClosesAndThickCircleIsADisc) {
    auto& circle = Element("ring", {200, 200}).AddComponent<CircleShape>();
    // Far thicker than the radius of 100, so the hole must close to a point and not turn inside
    // out: each vertex lies either at the centre or on the rim.
    circle.Thickness = 500;
    Draw();
    for (const Vertex2D& v : AllVertices()) {
        const float distance = glm::length(Vector2(v.Position) - Vector2(540, 960));
        EXPECT_TRUE(distance < 1e-3f || std::abs(distance - 100) < 1e-3f) << distance;
    }
}

TEST_F(DrawTest, BoxBorderLeavesTheMiddleEmpty) {
    auto& box = Element("box", {200, 100}).AddComponent<BoxShape>();
    box.CornerRadius = 20;
    box.BorderThickness = 30;
    Draw();
    // Without this the loop below would pass on a box that draws nothing.
    ASSERT_GT(TriangleCount(), 0);
    for (const Vertex2D& v : AllVertices()) {
        const Vector2 p = Vector2(v.Position) - Vector2(540, 960);
        // The half size is 100 by 50, and a border of 30 leaves a hole of 70 by 20 around the
        // centre. The limits are one unit smaller to allow for rounding.
        EXPECT_FALSE(std::abs(p.x) < 69 && std::abs(p.y) < 19) << p.x << "," << p.y;
    }
}

TEST_F(DrawTest, PreserveAspectCentresThePicture) {
    auto& image = Element("picture", {200, 100}).AddComponent<Image>();
    // Two by two pixels of four bytes each make the 16 bytes.
    image.Picture = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 255));
    image.PreserveAspect = true;
    Draw();
    const std::vector<Vertex2D> vertices = AllVertices();
    ASSERT_EQ(vertices.size(), 6u);
    // The square picture is limited by the height of 100, so it is 100 wide and centred: 540 - 50
    // = 490, with 50 units left free on either side.
    EXPECT_EQ(vertices[0].Position, Vector3(490, 910, 0));
    EXPECT_EQ(vertices[2].Position, Vector3(590, 1010, 0));
    EXPECT_EQ(List.Batches()[0].Image, image.Picture);
}

TEST_F(DrawTest, WorldLabelIsDrawnThroughTheCameraWithDepth) {
    SceneObject& basket = TheScene.CreateObject("basket");
    basket.GetTransform().SetPosition({5, 2, 10});
    auto& label = basket.AddComponent<WorldLabel>();
    label.FontSize = 1.0f;
    label.SetText("8");
    const Matrix4 camera = glm::scale(Matrix4(1.0f), Vector3(0.1f));
    List.Clear();
    Ui.Draw(List, 1080, 1920, camera);
    ASSERT_EQ(List.Batches().size(), 1u);
    const DrawBatch2D& batch = List.Batches()[0];
    EXPECT_TRUE(batch.DepthTested);
    EXPECT_TRUE(batch.AlphaIsCoverage);
    // Vertices stay in world units and the camera is applied through ToClip, which is why they are
    // compared with the object's position below.
    EXPECT_EQ(batch.ToClip, camera);
    for (const Vertex2D& v : batch.Triangles) {
        EXPECT_NEAR(v.Position.x, 5, 0.5f);
        EXPECT_NEAR(v.Position.y, 2, 0.5f);
        EXPECT_FLOAT_EQ(v.Position.z, 10);
    }

    basket.SetActive(false);
    List.Clear();
    Ui.Draw(List, 1080, 1920, camera);
    EXPECT_TRUE(List.Batches().empty());
}

TEST_F(DrawTest, WorldLabelsSharingAnObjectAreDrawnOnceEach) {
    SceneObject& sign = TheScene.CreateObject("sign");
    for (const char* text : {"8", "16"}) {
        auto& label = sign.AddComponent<WorldLabel>();
        label.FontSize = 1.0f;
        label.SetText(text);
    }
    List.Clear();
    Ui.Draw(List, 1080, 1920, Matrix4(1.0f));
    // "8" and "16" have three glyphs between them, 18 vertices in all. Drawing both labels once
    // for each component would give 36.
    EXPECT_EQ(AllVertices().size(), 3u * 6u);  // a quad for each of the three glyphs
}

}  // namespace
}  // namespace engine
