/*
 * Assembles the start-up scene in one pass: main camera, light, guide objects, the out-of-field
 * trigger, the rings around the waiting ball, the canvas, and a second camera that shows a ball
 * model inside the interface. BuildGameScene calls one helper for each piece and keeps the results
 * in a GameSceneContext component, which belongs to the scene and is handed back to the caller.
 * Order matters in two places: the ball layer is added before the cameras whose masks need it, and
 * the canvas is built before the second camera, which follows an image on it.
 */
#include "game/content/game_scene.h"

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/content/field_framing.h"
#include "game/content/game_content.h"
#include "game/content/scene_canvas.h"
#include "game/content/scene_viewport_follower.h"
#include "game/links/constraint_tag_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/on_trigger_enter_entity_mono_link.h"
#include "game/ui/ball_effect.h"
#include "game/ui/in_game.h"
#include "game/ui/trajectory_base.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The position depends on the field's size while the pitch stays fixed, so a larger field moves
// the camera without tilting it.
void AddMainCamera(engine::Scene& scene, const GameStaticData& data,
                   const engine::Color& background, int ballLayer) {
    SceneObject& object = scene.CreateObject("Main Camera");
    object.GetTransform().SetPosition(FramingCameraPosition(data));
    object.GetTransform().SetEulerAngles({GameSceneLayout::kCameraPitch, 0.0f, 0.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.IsMain = true;
    camera.FieldOfView = GameSceneLayout::kFieldOfView;
    camera.BackgroundColor = background;
    // Every layer except the miss-throw ball's, whose model is left to the second camera.
    camera.CullingMask = ~engine::Layers::Mask(ballLayer);
}

void AddLight(engine::Scene& scene) {
    SceneObject& object = scene.CreateObject("Directional Light");
    // Positive pitch points down, as for the main camera, so the light falls from above at 50
    // degrees, turned 30 degrees sideways.
    object.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    object.AddComponent<engine::DirectionalLight>().Intensity = 0.9f;
}

engine::Transform& AddEmpty(engine::Scene& scene, const char* name, const Vector3& position) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object.GetTransform();
}

// The entity and its links sit on the same object as the trigger collider. The zone stops nothing;
// it only reports what enters it.
MonoEntity& AddConstraint(engine::Scene& scene) {
    const Vector3 size = GameSceneLayout::kConstraintSize;
    SceneObject& object = scene.CreateObject("Constraint");
    // A box is placed by its centre, so half the height is taken off to put the top face at
    // kConstraintTop: -7 - 12 / 2 = -13, which makes the zone reach from y -19 up to -7.
    object.GetTransform().SetPosition({0.0f, GameSceneLayout::kConstraintTop - size.y / 2, 0.0f});
    auto& monoEntity = object.AddComponent<MonoEntity>();
    object.AddComponent<ConstraintTagMonoLink>();
    object.AddComponent<OnTriggerEnterEntityMonoLink>();
    auto& zone = object.AddComponent<engine::BoxCollider>();
    zone.SetSize(size);
    zone.SetIsTrigger(true);
    return monoEntity;
}

engine::LineRenderer& AddTrajectoryLineRenderer(engine::Scene& scene) {
    SceneObject& object = scene.CreateObject("Trajectory Line Renderer");
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.Width = 0.0f;
    // Only its count of positions is used; it never draws.
    object.SetActive(false);
    return line;
}

// The ring starts at its rest scale and fully transparent, so it is present but unseen until the
// effect raises its alpha.
engine::Transform& AddRing(engine::Scene& scene, engine::Transform& parent, const char* name,
                           float radius, float restScale, const engine::Color& color) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.GetTransform().SetLocalScale(Vector3(restScale));
    // A new material for each ring, so that fading or tinting one leaves the other as it is.
    auto material = std::make_shared<engine::Material>();
    material->Color = color.WithAlpha(0.0f);
    material->Lit = false;
    material->Transparent = true;
    material->DoubleSided = true;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.Mesh = engine::Meshes::Torus(radius, 0.035f, 64, 12);
    renderer.Material = material;
    return object.GetTransform();
}

BallEffect& AddBallEffect(engine::Scene& scene, const Vector3& spot, const engine::Color& color) {
    // Just under the waiting ball, so the rings rise around it.
    engine::Transform& root = AddEmpty(scene, "Ball Effect", spot - Vector3(0.0f, 0.3f, 0.0f));
    auto& effect = root.Object().AddComponent<BallEffect>();
    // Both rings are children of the root, so moving the root carries them together. They differ
    // in radius and in rest scale.
    effect.SmallRing = AddRing(scene, root, "Small Ring", 0.5f, BallEffect::kSmallRestScale, color);
    effect.LargeRing = AddRing(scene, root, "Large Ring", 0.6f, BallEffect::kLargeRestScale, color);
    return effect;
}

// Leaves the container empty when the theme has no ball model. The instance is put on the given
// layer because the main camera skips that layer and the second camera draws nothing else.
void ShowBallModel(engine::Scene& scene, engine::Transform& container, const Theme& theme,
                   int layer) {
    if (theme.BallPrefab) {
        scene.Instantiate(*theme.BallPrefab, container).SetLayer(layer);
    }
}

// Sets up a picture within the picture: a ball model far from the field, a camera that sees only
// its layer, and a follower that ties this camera to the rectangle of the miss-throw image. The
// image must therefore exist already.
engine::Transform& AddMissThrowsBall(engine::Scene& scene, const Theme& theme, int layer,
                                     const InGame& inGame) {
    engine::Transform& container =
        AddEmpty(scene, "Miss Throws Ball Container", GameSceneLayout::kMissThrowsBallSpot);
    ShowBallModel(scene, container, theme, layer);
    SceneObject& object = scene.CreateObject("Miss Throws Ball Camera");
    // The camera stands 3.5 units in front of the ball and is not rotated. With a 22 degree view
    // it spans about 2 * 3.5 * tan(11) = 1.36 units at the ball, a close crop around the model.
    object.GetTransform().SetPosition(GameSceneLayout::kMissThrowsBallSpot +
                                      Vector3(0.0f, 0.0f, -3.5f));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.FieldOfView = 22.0f;
    camera.Depth = 1.0f;
    // Clearing only depth keeps the colours already drawn, so the ball appears over the scene
    // instead of on a block of background colour.
    camera.ClearDepthOnly = true;
    camera.CullingMask = engine::Layers::Mask(layer);
    auto& follower = object.AddComponent<SceneViewportFollower>();
    follower.Camera = camera;
    follower.Area = inGame.MissThrowsBallImage->Object().GetComponent<engine::RectTransform>();
    return container;
}

// Returns null when the theme has no trajectory prefab, and also when the prefab's root carries no
// TrajectoryBase, so users of the result must check it. The point count is set before the object
// is hidden.
engine::Ref<TrajectoryBase> AddTrajectory(engine::Scene& scene, const ThemeAssets& assets,
                                          int pointCount) {
    if (!assets.TrajectoryPrefab) {
        return nullptr;
    }
    engine::SceneObject& object = scene.Instantiate(*assets.TrajectoryPrefab);
    auto* trajectory = object.GetComponent<TrajectoryBase>();
    if (trajectory != nullptr) {
        trajectory->SetCount(pointCount);
    }
    // Shown only while a ball is in hand.
    object.SetActive(false);
    return trajectory;
}

}  // namespace

GameSceneContext& BuildGameScene(engine::Scene& scene, const StaticDataProvider& staticData) {
    const GameStaticData& data = staticData.GameStaticData;
    // Every slot starts on the first theme, light look; the theme system takes over later.
    const Theme theme = staticData.ThemesLibrary[0];
    // Refers into the local theme above, so it must not be kept by anything that outlives this
    // function.
    const ThemeAssets& assets = theme.WithoutFlashlight;
    const int ballLayer = scene.GetLayers().Add(GameSceneContext::kMissThrowsBallLayer);
    // Gravity is set only if the scene has a physics service; without one the rest is built just
    // the same.
    if (auto* physics = scene.GetService<engine::PhysicsWorld>()) {
        physics->SetGravity(GameSceneLayout::kGravity);
    }

    AddMainCamera(scene, data, assets.Colors.BackgroundColor, ballLayer);
    AddLight(scene);
    auto& context = scene.CreateObject("Game Scene Context").AddComponent<GameSceneContext>();
    context.TrajectoryLineRenderer = AddTrajectoryLineRenderer(scene);
    context.BrakeLine = AddEmpty(scene, "Brake Line", GameSceneLayout::kBrakeLineRest);
    context.trajectory = AddTrajectory(scene, assets, data.TrajectoryLength);
    context.Constraint = AddConstraint(scene);
    context.BackgroundContainer = AddEmpty(scene, "Background Container", Vector3(0.0f));
    context.BallEffect =
        AddBallEffect(scene, data.DefaultBallSpawnPosition, assets.Colors.AccentColor);
    // Has to come before the miss-throw ball below, which dereferences Canvas.InGame.
    context.Canvas = BuildSceneCanvas(scene, staticData);
    context.MissThrowsBallContainer =
        AddMissThrowsBall(scene, theme, ballLayer, *context.Canvas.InGame);
    context.PreviewBall = AddEmpty(scene, "Preview Ball Spot", data.MenuBallPreviewPosition);
    return context;
}

}  // namespace game
