/*
 * Starts camera and material tweens, advances the tween manager in steps of 0.05 seconds and looks
 * at the values on the way and at the end. The tween calls take no manager and rely on the one
 * registered as a service of the scene, so the fixture sets it before a test starts a tween.
 */
#include <gtest/gtest.h>

#include "engine/render/camera_tweens.h"
#include "engine/render/material_tweens.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

class RenderTweensTest : public testing::Test {
protected:
    RenderTweensTest() {
        _scene.SetService<TweenManager>(&_tweens);
        _camera = &_scene.CreateObject("Camera").AddComponent<Camera>();
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            _tweens.Update(0.05f);
        }
    }

    Scene _scene;
    TweenManager _tweens;
    Camera* _camera = nullptr;
};

TEST_F(RenderTweensTest, FieldOfViewAndBackgroundReachTheirEnds) {
    _camera->FieldOfView = 70.0f;
    CameraTweens::FieldOfView(*_camera, 72.0f, 1.0f);
    CameraTweens::BackgroundColor(*_camera, Color::White(), 0.5f);
    Run(0.5f);
    // Halfway through its second the field of view must lie strictly between the ends, while the
    // colour tween of 0.5 seconds is already done.
    EXPECT_GT(_camera->FieldOfView, 70.0f);
    EXPECT_LT(_camera->FieldOfView, 72.0f);
    EXPECT_EQ(_camera->BackgroundColor, Color::White());
    Run(0.6f);
    EXPECT_FLOAT_EQ(_camera->FieldOfView, 72.0f);
}

TEST_F(RenderTweensTest, ShakeMovesTheCameraAndReturnsItToItsPlace) {
    const Vector3 home(1.0f, 2.0f, -10.0f);
    _camera->GetTransform().SetPosition(home);
    CameraTweens::ShakePosition(*_camera, 0.5f, 1.0f, 20.0f, 90.0f, true);
    float largest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        _tweens.Update(0.05f);
        // Keeps the peak, since a shake may be close to home at a single step.
        largest = std::max(largest, glm::distance(_camera->GetTransform().Position(), home));
    }
    EXPECT_GT(largest, 0.05f);
    // The eight steps covered 0.4 of the 0.5 seconds; this runs past the end.
    Run(0.3f);
    EXPECT_TRUE(NearlyEqual(_camera->GetTransform().Position(), home));
}

TEST_F(RenderTweensTest, MaterialFadeChangesOnlyThisRenderersInstance) {
    const auto shared = std::make_shared<Material>();
    auto& ring = _scene.CreateObject("Ring").AddComponent<MeshRenderer>();
    auto& other = _scene.CreateObject("Other").AddComponent<MeshRenderer>();
    ring.Material = shared;
    other.Material = shared;
    MaterialTweens::Fade(ring, 0.4f, 0.2f);
    Run(0.3f);
    // The fade put a clone into ring.Material, which is why the shared alpha below is still 1.
    EXPECT_FLOAT_EQ(ring.Material->Color.a, 0.4f);
    EXPECT_FLOAT_EQ(shared->Color.a, 1.0f);
}

TEST_F(RenderTweensTest, TweenEndsSilentlyWhenTheCameraIsDestroyed) {
    CameraTweens::FieldOfView(*_camera, 10.0f, 1.0f);
    // The tween has its whole second left, and nothing cancels it here, so the manager has to drop
    // it by itself.
    _scene.DestroyImmediate(_camera->Object());
    EXPECT_NO_THROW(Run(1.1f));
    EXPECT_EQ(_tweens.RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
