/*
 * Builds a small physics scene in the runtime's scene and keeps references to the parts it needs
 * later. The constructor lays out camera, light, floor, hoop and UI, then hangs five balls in the
 * air, and the physics takes over from there. The hoop has to come before the UI, which links the
 * hoop's counter to the label, and before any ball, since each ball is registered with the net. A
 * button click goes through DropBall to the same AddBall that the constructor uses.
 */
#include "app/demo_scene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/ring_collider.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/scene/scene.h"
#include "engine/ui/box_shape.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The ball clears the rim while its centre is within 0.5 - 0.045 - 0.2 = 0.255 of the ring's axis.
// Changing one of these three sizes shifts which of the drop offsets below fall through: the
// offset {0.12, 0.10} is about 0.16 out and passes, {0.6, -0.05} is about 0.60 out and hits.
constexpr float kBallRadius = 0.2f;
constexpr float kRingRadius = 0.5f;
constexpr float kRimThickness = 0.045f;

// Offsets from the ring's centre: near the middle the ball drops through, near the rim it
// bounces off.
constexpr std::array<Vector2, 5> kDropOffsets{
    {{0.03f, -0.02f}, {0.6f, -0.05f}, {-0.10f, 0.05f}, {-0.58f, -0.10f}, {0.12f, 0.10f}}};

constexpr std::array<Color, 5> kBallColors{{{0.96f, 0.62f, 0.52f, 1.0f},
                                            {0.98f, 0.80f, 0.45f, 1.0f},
                                            {0.55f, 0.82f, 0.70f, 1.0f},
                                            {0.55f, 0.72f, 0.93f, 1.0f},
                                            {0.74f, 0.64f, 0.90f, 1.0f}}};

engine::MaterialPtr LitMaterial(const Color& color) {
    auto material = std::make_shared<engine::Material>();
    material->Color = color;
    return material;
}

// Gives an object its looks only. Callers add a collider to the returned object when balls should
// bounce off it.
SceneObject& MeshObject(engine::Scene& scene, const std::string& name,
                        std::shared_ptr<engine::MeshData> mesh, engine::MaterialPtr material,
                        const Vector3& position) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.Mesh = std::move(mesh);
    renderer.Material = std::move(material);
    return object;
}

// One point serves as both anchors and the pivot, so the rect does not stretch with its parent and
// size is its full size. The title's {0.5, 1} with position {0, -90} hangs its top centre 90 units
// below the top of the canvas.
engine::RectTransform& Rect(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = anchor;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

}  // namespace

DemoScene::DemoScene(engine::EngineRuntime& runtime) : _scene(runtime.GetScene()) {
    AddCamera();
    AddLight();
    AddFloor();
    AddHoop();
    AddUi();
    // Each ball starts 0.8 above the one before, twice a ball's diameter, so they do not overlap
    // and arrive one after another. With the ring at 2.3 the first starts at 2.3 + 4.2 = 6.5 and
    // the fifth at 9.7.
    for (std::size_t i = 0; i < kDropOffsets.size(); ++i) {
        const Vector2 offset = kDropOffsets[i];
        AddBall(kRingCenter +
                Vector3(offset.x, kDropHeight + 0.8f * static_cast<float>(i), offset.y));
    }
}

void DemoScene::DropBall() {
    // Balls are never removed, so their number doubles as the position in the cycle. After the
    // five of the constructor, 5 % 5 = 0 starts over with the first offset. The offset's y goes
    // into the world's z, as it lies in the ring's plane.
    const Vector2 offset = kDropOffsets[_balls.size() % kDropOffsets.size()];
    AddBall(kRingCenter + Vector3(offset.x, kDropHeight, offset.y));
}

void DemoScene::AddCamera() {
    SceneObject& object = _scene.CreateObject("Camera");
    object.GetTransform().SetPosition({0.0f, 3.4f, -5.2f});
    object.GetTransform().SetEulerAngles({12.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.FieldOfView = 60.0f;
    camera.BackgroundColor = kBackground;
    camera.IsMain = true;
}

void DemoScene::AddLight() {
    SceneObject& object = _scene.CreateObject("Sun");
    object.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    object.AddComponent<engine::DirectionalLight>().Intensity = 0.8f;
}

void DemoScene::AddFloor() {
    SceneObject& floor = MeshObject(_scene, "Floor", engine::Meshes::Plane(40.0f, 40.0f, 1),
                                    LitMaterial(kFloor), {0.0f, 0.0f, 0.0f});
    // The box is 0.2 thick and centred at -0.1, which puts its top face at height 0, level with
    // the visible plane. Changing the thickness means moving the centre by half as much.
    auto& collider = floor.AddComponent<engine::BoxCollider>();
    collider.SetSize({40.0f, 0.2f, 40.0f});
    collider.SetCenter({0.0f, -0.1f, 0.0f});
}

void DemoScene::AddHoop() {
    const Color white{0.97f, 0.97f, 0.96f, 1.0f};
    const Vector3 boardSize{1.5f, 1.0f, 0.06f};
    const Color steel{0.62f, 0.66f, 0.72f, 1.0f};
    // The board's front face is at z = 0.62 - 0.03 = 0.59, just behind the ring's outer edge at
    // 0.545. The bracket spans 0.50 to 0.60 and closes that gap. Pole, base and bracket have no
    // collider, so balls pass through them.
    SceneObject& board = MeshObject(_scene, "Backboard", engine::Meshes::Box(boardSize),
                                    LitMaterial(white), kRingCenter + Vector3(0.0f, 0.35f, 0.62f));
    board.AddComponent<engine::BoxCollider>().SetSize(boardSize);
    MeshObject(_scene, "Pole", engine::Meshes::Cylinder(0.06f, 2.9f, 24), LitMaterial(steel),
               {0.0f, 1.45f, 0.75f});
    MeshObject(_scene, "Pole base", engine::Meshes::Cylinder(0.24f, 0.06f, 32), LitMaterial(steel),
               {0.0f, 0.03f, 0.75f});
    MeshObject(_scene, "Bracket", engine::Meshes::Box({0.08f, 0.04f, 0.1f}), LitMaterial(steel),
               kRingCenter + Vector3(0.0f, 0.0f, 0.55f));

    SceneObject& ring =
        MeshObject(_scene, "Ring", engine::Meshes::Torus(kRingRadius, kRimThickness, 64, 16),
                   LitMaterial({0.95f, 0.56f, 0.32f, 1.0f}), kRingCenter);
    // The collider takes the same two radii as the mesh, so the bounce matches what is seen. It
    // has 24 segments against the mesh's 64.
    auto& rim = ring.AddComponent<engine::RingCollider>();
    rim.SetMajorRadius(kRingRadius);
    rim.SetMinorRadius(kRimThickness);
    rim.SetSegmentCount(24);

    SceneObject& net = _scene.CreateObject("Net", &ring.GetTransform());
    _net = net.AddComponent<engine::Cloth>(engine::NetShape{7, 20, 0.48f, 0.3f, 0.55f});
    // The net is seen from inside and outside at once, hence the double-sided material.
    auto netMaterial = std::make_shared<engine::Material>();
    netMaterial->Color = Color::White().WithAlpha(0.6f);
    netMaterial->Lit = false;
    netMaterial->Transparent = true;
    netMaterial->DoubleSided = true;
    auto& netRenderer = net.AddComponent<engine::MeshRenderer>();
    netRenderer.Mesh = _net->Mesh();
    netRenderer.Material = netMaterial;

    // The zone reaches from 0.15 to 0.09 below the ring's centre, under the rim's lower edge at
    // 0.045. As a trigger it notices balls without stopping them.
    SceneObject& trigger = _scene.CreateObject("Ring trigger", &ring.GetTransform());
    trigger.GetTransform().SetLocalPosition({0.0f, -0.12f, 0.0f});
    auto& zone = trigger.AddComponent<engine::BoxCollider>();
    zone.SetSize({0.5f, 0.06f, 0.5f});
    zone.SetIsTrigger(true);
    _counter = trigger.AddComponent<RingCounter>();
}

void DemoScene::AddUi() {
    SceneObject& canvas = _scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();

    SceneObject& title = _scene.CreateObject("Count", &canvas.GetTransform());
    Rect(title, {0.5f, 1.0f}, {0.0f, -90.0f}, {1000.0f, 120.0f});
    _label = title.AddComponent<engine::Label>();
    _label->Bold = true;
    _label->FontSize = 58.0f;
    _label->Color = kText;
    _label->RaycastTarget = false;
    // The counter was made with the hoop, before there was a label to write to. Showing the count
    // right away fills the label before the first ball falls.
    _counter->Display = _label;
    _counter->ShowCount();

    SceneObject& button = _scene.CreateObject("Drop button", &canvas.GetTransform());
    Rect(button, {0.5f, 0.0f}, {0.0f, 130.0f}, {560.0f, 150.0f});
    auto& background = button.AddComponent<engine::BoxShape>();
    background.Color = kButton;
    // Half the button's height of 150, which makes its ends round.
    background.CornerRadius = 75.0f;
    _button = button.AddComponent<engine::Button>();
    _button->Click.Subscribe([this] { DropBall(); });

    SceneObject& caption = _scene.CreateObject("Caption", &button.GetTransform());
    Rect(caption, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 150.0f});
    auto& text = caption.AddComponent<engine::Label>();
    text.SetText("Drop a ball");
    text.Bold = true;
    text.FontSize = 54.0f;
    // The caption covers the whole button, so it must let clicks through to the button beneath.
    text.RaycastTarget = false;
}

void DemoScene::AddBall(const Vector3& position) {
    // Read before the new ball is stored, so the first ball gets colour 0 and the name "Ball 1".
    // Offsets and colours are both five long, so each offset keeps its colour; lists of different
    // lengths would drift apart.
    const Color color = kBallColors[_balls.size() % kBallColors.size()];
    SceneObject& ball =
        MeshObject(_scene, "Ball " + std::to_string(_balls.size() + 1),
                   engine::Meshes::Sphere(kBallRadius, 32, 16), LitMaterial(color), position);
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(kBallRadius);
    ball.AddComponent<engine::Rigidbody>().SetMass(0.6f);
    _balls.emplace_back(sphere);

    // The net is pushed aside by every ball.
    std::vector<engine::ClothSphereColliderPair> pushers;
    // The net is handed the complete list, old balls included, each time. A pair with no second
    // collider stands for a single sphere.
    for (const auto& each : _balls) {
        pushers.push_back({each, nullptr});
    }
    _net->SetSphereColliders(std::move(pushers));
}

}  // namespace app
