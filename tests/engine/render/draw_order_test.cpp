/*
 * Tests which renderers and cameras the Renderer picks and in what order, without opening a
 * window. The fixture builds a scene with one camera, an opaque and a transparent material and a
 * shared quad. Tests add named objects and compare the names that DrawOrder yields after each
 * change to the scene. The last tests cover the headless renderer's output calls and its lifetime
 * as a service of its scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

class DrawOrderTest : public testing::Test {
protected:
    // The members' initialisers have already run here, so the scene and both materials exist
    // before the body uses them.
    DrawOrderTest() {
        _camera = &_scene.CreateObject("Camera").AddComponent<Camera>();
        _opaque->Transparent = false;
        _transparent->Transparent = true;
    }

    // The camera stays at the origin facing +z, so z is also the object's distance from it. The
    // returned reference lets a test alter the one thing it is about.
    MeshRenderer& Add(const std::string& name, float z, const MaterialPtr& material) {
        SceneObject& object = _scene.CreateObject(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.Mesh = _mesh;
        renderer.Material = material;
        return renderer;
    }

    // Asks for a fresh draw order on each call, so it can be called again after every change to
    // the scene.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const MeshRenderer* renderer : _renderer.DrawOrder(*_camera)) {
            names.push_back(renderer->Object().Name());
        }
        return names;
    }

    // Must stay declared before the renderer, which takes the scene in its constructor and is
    // destroyed before it.
    Scene _scene;
    Renderer _renderer{_scene};
    Camera* _camera = nullptr;
    std::shared_ptr<MeshData> _mesh = Meshes::Quad(1.0f, 1.0f);
    MaterialPtr _opaque = std::make_shared<Material>();
    MaterialPtr _transparent = std::make_shared<Material>();
};

TEST_F(DrawOrderTest, OpaqueFirstThenTransparentFarthestFirst) {
    Add("glassNear", 2.0f, _transparent);
    Add("wallFar", 9.0f, _opaque);
    Add("glassFar", 8.0f, _transparent);
    Add("wallNear", 1.0f, _opaque);
    Add("glassMiddle", 5.0f, _transparent);
    // Opaque walls keep their creation order, 9 before 1, and are not sorted by distance. The
    // glass is sorted by falling z, 8, 5, 2, so that each pane blends over what lies behind it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"wallFar", "wallNear", "glassFar", "glassMiddle",
                                                 "glassNear"}));
}

TEST_F(DrawOrderTest, SkipsHiddenLayersInactiveObjectsAndIncompleteRenderers) {
    Add("shown", 1.0f, _opaque);
    Add("otherLayer", 1.0f, _opaque).Object().SetLayer(5);
    Add("inactive", 1.0f, _opaque).Object().SetActive(false);
    Add("disabled", 1.0f, _opaque).SetEnabled(false);
    Add("noMaterial", 1.0f, nullptr);
    Add("noMesh", 1.0f, _opaque).Mesh = nullptr;
    // Every layer but 5. The second mask below is the exact opposite and shows that otherLayer was
    // left out for its layer alone.
    _camera->CullingMask = ~Layers::Mask(5);
    EXPECT_EQ(Names(), std::vector<std::string>{"shown"});
    _camera->CullingMask = Layers::Mask(5);
    EXPECT_EQ(Names(), std::vector<std::string>{"otherLayer"});
}

TEST_F(DrawOrderTest, RenderersThatComeBackOrMoveKeepTheTreeOrder) {
    MeshRenderer& first = Add("first", 1.0f, _opaque);
    MeshRenderer& second = Add("second", 1.0f, _opaque);
    SceneObject& third = Add("third", 1.0f, _opaque).Object();
    first.SetEnabled(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"second", "third"}));
    first.SetEnabled(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second", "third"}));
    // As a child of third, first now comes after its parent in the tree, although it was created
    // earlier.
    first.Object().GetTransform().SetParent(&third.GetTransform());
    EXPECT_EQ(Names(), (std::vector<std::string>{"second", "third", "first"}));
    // Switching off the parent hides the child too, so both third and first drop out.
    third.SetActive(false);
    EXPECT_EQ(Names(), std::vector<std::string>{"second"});
    third.SetActive(true);
    // Marked for destruction: no longer drawn, although it leaves only at the frame's end.
    _scene.Destroy(second.Object());
    EXPECT_EQ(Names(), (std::vector<std::string>{"third", "first"}));
    _scene.FlushDestroyed();
    // Takes the child first along with its parent, so neither reference may be used after this
    // line.
    _scene.DestroyImmediate(third);
    EXPECT_TRUE(Names().empty());
}

// The camera sits at the origin looking along +z with a 60 degree view; the quad is 1 x 1.
TEST_F(DrawOrderTest, RenderersOutsideTheCamerasViewAreLeftOut) {
    struct Case {
        const char* Name;
        Vector3 Position;
        float Scale;
        bool Drawn;
    };
    // At z = 5 the view reaches 5 * tan(30°), about 2.9 units, up and down. A unit quad at x = -20
    // is therefore outside, but scaled by 40 it spans -40 to 0 and reaches the middle. Culling has
    // to go by the scaled bounds and not by the object's position.
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 5.0f}, 1.0f, true},
        {"behind", {0.0f, 0.0f, -5.0f}, 1.0f, false},
        {"far to the left", {-20.0f, 0.0f, 5.0f}, 1.0f, false},
        {"far above", {0.0f, 20.0f, 5.0f}, 1.0f, false},
        {"beyond the far plane", {0.0f, 0.0f, 1200.0f}, 1.0f, false},
        {"to the left but reaching into view", {-20.0f, 0.0f, 5.0f}, 40.0f, true},
        {"parked far above the field", {0.0f, 1000.0f, 0.0f}, 1.0f, false},
    };
    for (const Case& test : cases) {
        MeshRenderer& renderer = Add(test.Name, 0.0f, _opaque);
        renderer.GetTransform().SetPosition(test.Position);
        renderer.GetTransform().SetLocalScale(Vector3(test.Scale));
        EXPECT_EQ(Names().size(), test.Drawn ? 1u : 0u) << test.Name;
        // Removed at once, so the next case counts its own quad alone.
        _scene.DestroyImmediate(renderer.Object());
    }
}

// A mesh rewritten in place (a cloth) is measured again when its revision moves.
TEST_F(DrawOrderTest, AMeshRewrittenIntoViewIsDrawn) {
    // The vertices are rewritten in place below, so the test works on its own copy of the quad.
    _mesh = std::make_shared<MeshData>(*Meshes::Quad(1.0f, 1.0f));
    MeshRenderer& renderer = Add("net", 5.0f, _opaque);
    for (Vector3& position : _mesh->Positions) {
        position.x -= 20.0f;
    }
    // Writing to Positions does not announce itself; without this call, bounds measured earlier
    // could still be used.
    _mesh->MarkChanged();
    EXPECT_TRUE(Names().empty());
    for (Vector3& position : _mesh->Positions) {
        position.x += 20.0f;
    }
    _mesh->MarkChanged();
    EXPECT_EQ(Names(), std::vector<std::string>{renderer.Object().Name()});
}

TEST_F(DrawOrderTest, CamerasAreOrderedByDepth) {
    auto& overlayCamera = _scene.CreateObject("Corner").AddComponent<Camera>();
    overlayCamera.Depth = 2.0f;
    _camera->Depth = 5.0f;
    auto& disabled = _scene.CreateObject("Off").AddComponent<Camera>();
    disabled.SetEnabled(false);
    // Rising Depth decides, 2 before 5, although the fixture's camera was created first. The
    // disabled camera is missing.
    EXPECT_EQ(_renderer.Cameras(), (std::vector<Camera*>{&overlayCamera, _camera}));
}

TEST_F(DrawOrderTest, HeadlessRenderBuildsNoOverlayAndHasNoPixels) {
    _camera->IsMain = true;
    int calls = 0;
    _renderer.SetOverlayBuilder([&](DrawList2D& list, int, int, const Matrix4&) {
        ++calls;
        // Would leave a batch behind if the builder ran, so the empty overlay below confirms the
        // call count.
        list.Batch(nullptr, Matrix4(1.0f)).push_back({});
    });
    _renderer.Render(FrameTime{});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(_renderer.Overlay().Batches().empty());
    EXPECT_TRUE(_renderer.IsHeadless());
    EXPECT_THROW(_renderer.ReadPixels(), std::runtime_error);
    try {
        _renderer.WriteScreenshot("/tmp/never.png");
        FAIL() << "headless screenshot must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/tmp/never.png"), std::string::npos);
    }
}

TEST_F(DrawOrderTest, RegistersAsTheSceneServiceWhileItLives) {
    // A separate scene, because the fixture's own already has a Renderer that lives through the
    // whole test.
    Scene scene;
    {
        Renderer renderer(scene);
        EXPECT_EQ(scene.GetService<Renderer>(), &renderer);
    }
    EXPECT_EQ(scene.GetService<Renderer>(), nullptr);
}

TEST_F(DrawOrderTest, MainCameraOutlivingItsRendererIsNoLongerFound) {
    Scene scene;
    auto renderer = std::make_unique<Renderer>(scene);
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.IsMain = true;
    EXPECT_EQ(Camera::Main(scene), &camera);
    renderer.reset();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    // Switching the camera off and on makes it register again, now with no renderer to register
    // with; it must cope and stay unfound.
    camera.SetEnabled(false);
    camera.SetEnabled(true);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

}  // namespace
}  // namespace engine
