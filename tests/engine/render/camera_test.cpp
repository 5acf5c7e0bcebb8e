/*
 * Checks the mapping between world points and screen pixels, and the choice of the main camera.
 * The fixture puts a 60 degree camera at the origin looking along +z and gives the renderer a 1080
 * by 1920 drawable, from which the camera takes its screen size. Screen points have their origin
 * at the bottom left with y upwards, and their z is the distance along the view direction in world
 * units.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

class CameraTest : public testing::Test {
protected:
    CameraTest() {
        _camera = &_scene.CreateObject("Camera").AddComponent<Camera>();
        _camera->FieldOfView = 60.0f;
        _renderer.SetDrawableSize(1080, 1920);
    }

    Camera& Cam() { return *_camera; }

    // Declared before _renderer, which is built from it, so the renderer is also destroyed first.
    // The scene holds the camera that _camera points to.
    Scene _scene;
    Renderer _renderer{_scene};
    Camera* _camera = nullptr;
};

constexpr float kPixelTolerance = 0.05f;
// Half the height visible 10 units ahead at a 60 degree field of view: 10 * tan(30°), about 5.77.
const float kHalfHeightAtTen = 10.0f * std::tan(glm::radians(30.0f));

TEST_F(CameraTest, ProjectsPointsOnTheAxisAndAtTheEdgesOfTheView) {
    struct Case {
        Vector3 World;
        Vector3 Screen;
    };
    const float aspect = 1080.0f / 1920.0f;
    // The centre of the view lands on (540, 960). Half the visible width is 5.77 * 0.5625, about
    // 3.25, so x = 3.25 reaches the right edge at 1080, and half of that to the left gives 540 -
    // 270 = 270.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, {540.0f, 960.0f, 10.0f}},
        {{0.0f, kHalfHeightAtTen, 10.0f}, {540.0f, 1920.0f, 10.0f}},
        {{0.0f, -kHalfHeightAtTen, 10.0f}, {540.0f, 0.0f, 10.0f}},
        {{kHalfHeightAtTen * aspect, 0.0f, 10.0f}, {1080.0f, 960.0f, 10.0f}},
        {{-kHalfHeightAtTen * aspect * 0.5f, 0.0f, 10.0f}, {270.0f, 960.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        const Vector3 screen = Cam().WorldToScreenPoint(c.World);
        EXPECT_NEAR(screen.x, c.Screen.x, kPixelTolerance) << c.World.x << "," << c.World.y;
        EXPECT_NEAR(screen.y, c.Screen.y, kPixelTolerance) << c.World.x << "," << c.World.y;
        EXPECT_NEAR(screen.z, c.Screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, ViewportRectOffsetsAndScalesScreenPoints) {
    // The rectangle is in fractions of the screen: x runs from 540 to 1080 and y from 480 to 1440.
    // The view's centre therefore moves to (810, 960) and its top edge to 1440.
    Cam().Viewport = {0.5f, 0.25f, 0.5f, 0.5f};
    const Vector3 centre = Cam().WorldToScreenPoint({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(centre.x, 810.0f, kPixelTolerance);
    EXPECT_NEAR(centre.y, 960.0f, kPixelTolerance);
    const Vector3 top = Cam().WorldToScreenPoint({0.0f, kHalfHeightAtTen, 10.0f});
    EXPECT_NEAR(top.y, 1440.0f, kPixelTolerance);
}

TEST_F(CameraTest, FollowsItsTransform) {
    Cam().GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // In left-handed space a quarter turn about y takes forward (+z) to +x and right to -z.
    Cam().GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // Ten units along +x from the camera at (1, 2, 3), so it must land in the centre with depth
    // 10.
    const Vector3 ahead = Cam().WorldToScreenPoint({11.0f, 2.0f, 3.0f});
    EXPECT_NEAR(ahead.x, 540.0f, kPixelTolerance);
    EXPECT_NEAR(ahead.y, 960.0f, kPixelTolerance);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);
    // One unit towards -z is to the camera's right, so x grows past the centre.
    EXPECT_GT(Cam().WorldToScreenPoint({11.0f, 2.0f, 2.0f}).x, 540.0f);
    // A point behind the camera is still projected; its negative z is how callers can tell.
    EXPECT_LT(Cam().WorldToScreenPoint({-9.0f, 2.0f, 3.0f}).z, 0.0f);
}

TEST_F(CameraTest, ResizingKeepsTheVerticalFieldOfView) {
    // The height in world units stays the same and the width follows the new aspect: 5.77 * 1920 /
    // 1080 is about 10.26, which now maps to the right edge.
    _renderer.SetDrawableSize(1920, 1080);
    const Vector3 top = Cam().WorldToScreenPoint({0.0f, kHalfHeightAtTen, 10.0f});
    EXPECT_NEAR(top.y, 1080.0f, kPixelTolerance);
    const Vector3 right =
        Cam().WorldToScreenPoint({kHalfHeightAtTen * 1920.0f / 1080.0f, 0.0f, 10.0f});
    EXPECT_NEAR(right.x, 1920.0f, kPixelTolerance);
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheProjectedPoint) {
    Cam().GetTransform().SetPosition({0.5f, 1.0f, -4.0f});
    Cam().GetTransform().SetEulerAngles({10.0f, 20.0f, 0.0f});
    // Combined with the tilted, moved camera, an offset viewport makes the round trip fail if
    // either direction ignores the rectangle or the transform.
    Cam().Viewport = {0.1f, 0.0f, 0.8f, 1.0f};
    const Vector3 points[] = {{0.0f, 0.0f, 5.0f}, {2.0f, -1.0f, 8.0f}, {-1.5f, 3.0f, 20.0f}};
    for (const Vector3& point : points) {
        const Vector3 screen = Cam().WorldToScreenPoint(point);
        const Ray ray = Cam().ScreenPointToRay(Vector2(screen));
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-4f);
        // Distance along the ray to the spot closest to the point. It works as a length because
        // Direction has length 1, and it must be positive for the point to lie ahead.
        const float along = glm::dot(point - ray.Origin, ray.Direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_TRUE(NearlyEqual(ray.Origin + ray.Direction * along, point, 1e-2f));
        // The ray starts on the near plane.
        EXPECT_NEAR(Cam().WorldToScreenPoint(ray.Origin).z, Cam().Near, 1e-3f);
    }
}

TEST_F(CameraTest, WithoutARendererTheScreenIsThePortraitDefault) {
    // A scene of its own, since the fixture's scene already has a renderer that would supply the
    // size.
    Scene scene;
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_EQ(camera.ScreenSize(), Vector2(1080.0f, 1920.0f));
}

TEST_F(CameraTest, MainIsTheFirstEnabledActiveMainCamera) {
    // The fixture's camera is enabled but not marked IsMain, so it does not count.
    EXPECT_EQ(Camera::Main(_scene), nullptr);
    auto& first = _scene.CreateObject("First").AddComponent<Camera>();
    auto& second = _scene.CreateObject("Second").AddComponent<Camera>();
    first.IsMain = true;
    second.IsMain = true;
    EXPECT_EQ(Camera::Main(_scene), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(_scene), &second);
    // Deactivating the object rules a camera out just as disabling the component does.
    second.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(_scene), nullptr);
}

}  // namespace
}  // namespace engine
