/*
 * Describes, in code, the objects the game spawns: ball, basket, miss cross, floating number, fire
 * and smoke. Each template function wraps a builder that receives an empty root and adds
 * components and children to it. Meshes and textures made outside a builder are captured and
 * shared, while whatever is created inside belongs to that run alone. MakeGameTemplates gathers
 * the results into one PrefabsLibrary. The models for ball, shield and cart are not made here; the
 * templates only prepare the links and containers that take them.
 */
#include "game/content/game_templates.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/ring_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/meshes.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_label.h"
#include "game/content/ball_size.h"
#include "game/content/basket_layout.h"
#include "game/content/model_kit.h"
#include "game/content/procedural_textures.h"
#include "game/links/ball_mesh_mono_link.h"
#include "game/links/ball_tag_mono_link.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/basket_physics_events_mono_link.h"
#include "game/links/basket_tag_mono_link.h"
#include "game/links/collider_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/rigidbody_mono_link.h"
#include "game/links/transform_mono_link.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using model_kit::MakePrefab;

constexpr float kNumberFontSize = 0.75f;
constexpr float kCrossSize = 90.0f;
constexpr float kCrossHeight = 60.0f;
constexpr float kPlusNumberFontSize = 70.0f;

// The position is relative to the parent, so a part nested two levels deep, such as the shield
// container in the deck, adds up the offsets above it.
SceneObject& Child(SceneObject& parent, const char* name, const Vector3& localPosition) {
    SceneObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

engine::PrefabPtr BallTemplate(int ballLayer) {
    // The layer is captured by value, since the builder may run after BallTemplate has returned.
    return MakePrefab("Ball", [ballLayer](SceneObject& root) {
        root.SetLayer(ballLayer);
        root.AddComponent<MonoEntity>();
        root.AddComponent<TransformMonoLink>();
        auto& body = root.AddComponent<engine::Rigidbody>();
        // Mass 1 and no drag: the flight is the one the aiming preview draws.
        body.SetMass(1.0f);
        body.SetDrag(0.0f);
        // Kinematic, so gravity does not pull on a ball that waits to be thrown. Whatever throws
        // it has to switch this off first.
        body.SetIsKinematic(true);
        root.AddComponent<RigidbodyMonoLink>();
        // The collider takes its radius from kBallRadius and not from the model, so changing the
        // model leaves the physics alone.
        root.AddComponent<engine::SphereCollider>().SetRadius(kBallRadius);
        root.AddComponent<ColliderMonoLink>();
        root.AddComponent<BallTagMonoLInk>();
        // On the root: SetMesh replaces the root's children with the model and the particles.
        root.AddComponent<BallMeshMonoLink>();
    });
}

engine::PrefabPtr BasketTemplate() {
    namespace layout = basket_layout;
    // Made once, outside the builder, and shared by every basket through the captured pointer.
    // Changing its vertices later would change all of them.
    auto effectMesh = engine::Meshes::Torus(layout::kRingMajorRadius, 0.06f, 48, 8);
    // Flat, so that the goal flash spreads as a disc when scaled.
    for (Vector3& position : effectMesh->Positions) {
        // The tube's half height shrinks from 0.06 to 0.06 * 0.15 = 0.009 while its width stays
        // the same.
        position.y *= 0.15f;
    }
    // Squashing the vertices leaves the old normals pointing the wrong way, so they are computed
    // again from the new shape.
    effectMesh->RecalculateNormals();
    return MakePrefab("Basket", [effectMesh](SceneObject& root) {
        root.AddComponent<MonoEntity>();
        root.AddComponent<TransformMonoLink>();
        root.AddComponent<BasketTagMonoLink>();
        auto& meshes = root.AddComponent<BasketMeshesMonoLink>();
        auto& events = root.AddComponent<BasketPhysicsEventsMonoLink>();

        // The shield model lives under the deck, where the goal blink looks for its material.
        SceneObject& deck = Child(root, "Deck", layout::kShieldCenter);
        // The box sits on the deck and the model in a child container, so replacing the model does
        // not touch the collider.
        deck.AddComponent<engine::BoxCollider>().SetSize(layout::kShieldSize);
        meshes.shieldContainer = &Child(deck, "ShieldContainer", Vector3(0.0f)).GetTransform();

        // The cart model stays where it is when the game raises the ring collider to close it.
        meshes.cartContainer = &Child(root, "CartContainer", layout::kRingCenter).GetTransform();
        // The ring carries only the collider. Its centre is the cart container's too, but the two
        // are siblings, so moving one leaves the other where it is.
        SceneObject& ring = Child(root, "Ring", layout::kRingCenter);
        auto& ringCollider = ring.AddComponent<engine::RingCollider>();
        ringCollider.SetMajorRadius(layout::kRingMajorRadius);
        ringCollider.SetMinorRadius(layout::kRingMinorRadius);
        // 24 segments around the circle make steps of 360 / 24 = 15 degrees.
        ringCollider.SetSegmentCount(24);

        // Attached to the root with the ring's centre added by hand, not placed under the ring.
        // Raising the ring collider therefore does not carry the goal zone along.
        SceneObject& goalZone =
            Child(root, "GoalZone", layout::kRingCenter + layout::kGoalZoneOffset);
        auto& trigger = goalZone.AddComponent<engine::BoxCollider>();
        trigger.SetSize(layout::kGoalZoneSize);
        // A trigger lets the ball pass through and reports it, where a solid box would block the
        // goal.
        trigger.SetIsTrigger(true);

        SceneObject& number =
            Child(root, "NumberLabel", layout::kShieldCenter + layout::kNumberOffset);
        auto& label = number.AddComponent<engine::WorldLabel>();
        label.Bold = true;
        label.FontSize = kNumberFontSize;
        // As wide as the shield, so the number's text area matches the plate it is shown on.
        number.AddComponent<engine::RectTransform>().SizeDelta = {layout::kShieldSize.x, 1.0f};

        SceneObject& effect = Child(root, "EffectRing", layout::kRingCenter);
        // Starts with alpha 0, so the flash stays invisible until a goal gives it some.
        model_kit::Draw(effect, effectMesh, model_kit::Glass(Color::White().WithAlpha(0.0f)));

        // Filled in last, when all the children exist. The pointers lead to children of this same
        // root, so each basket's events act on its own parts.
        events.deckCollider = &deck.GetTransform();
        events.ringCollider = &ring.GetTransform();
        events.goalZoneTrigger = &goalZone.GetTransform();
        events.numberLabel = &label;
        events.effectRing = &effect.GetTransform();
    });
}

engine::PrefabPtr CrossTemplate() {
    // The picture is produced once here and shared by all crosses.
    engine::TexturePtr cross = procedural_textures::Cross();
    return MakePrefab("Cross", [cross](SceneObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SizeDelta = {kCrossSize, kCrossSize};
        // From the bottom-left of its container, above the edge the missed ball left by.
        rect.AnchorMin = rect.AnchorMax = {0.0f, 0.0f};
        rect.AnchoredPosition = {0.0f, kCrossHeight};
        auto& image = root.AddComponent<engine::Image>();
        image.Picture = cross;
        image.PreserveAspect = true;
        // Lets touches through to whatever lies under the cross.
        image.RaycastTarget = false;
    });
}

// Sets only the look and size of the label; the text is left for the code that spawns it.
engine::PrefabPtr PlusNumberTemplate() {
    return MakePrefab("PlusNumber", [](SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SizeDelta = {320.0f, 100.0f};
        auto& label = root.AddComponent<engine::Label>();
        label.Bold = true;
        label.FontSize = kPlusNumberFontSize;
        label.RaycastTarget = false;
    });
}

// About 110 * 0.5 = 55 flames are alive at a time, well under the limit of 300. Each shrinks from
// 0.55 to 0.55 * 0.15 = 0.08 while its colour goes from yellow to a transparent red.
engine::PrefabPtr FireTemplate() {
    return MakePrefab("FireParticles", [](SceneObject& root) {
        // Flames lick up around the ball and trail behind it in flight.
        auto& fire = root.AddComponent<engine::ParticleSystem>();
        // Waits for an explicit start, so a ball does not burn as soon as the particles are
        // attached.
        fire.PlayOnAwake = false;
        fire.EmissionRate = 110.0f;
        fire.Lifetime = 0.5f;
        fire.StartSpeed = 1.4f;
        fire.StartSize = 0.55f;
        fire.EndSizeFactor = 0.15f;
        fire.StartColor = {1.0f, 0.78f, 0.2f, 1.0f};
        fire.EndColor = {0.95f, 0.2f, 0.02f, 0.0f};
        fire.Shape = engine::ParticleShape::Sphere;
        fire.ShapeRadius = 0.5f;
        fire.GravityModifier = -0.25f;  // flames rise
        // Particles already emitted stay where they are in the world, which forms the trail; in
        // local space they would travel with the ball.
        fire.SimulateInWorldSpace = true;
        // Blended, not added: added light turns white on the light themes' backgrounds.
        fire.Blend = engine::ParticleBlend::Alpha;
        fire.MaxParticles = 300;
    });
}

engine::PrefabPtr SmokeTemplate() {
    return MakePrefab("SmokeParticles", [](SceneObject& root) {
        auto& smoke = root.AddComponent<engine::ParticleSystem>();
        smoke.PlayOnAwake = false;
        smoke.EmissionRate = 30.0f;
        smoke.Lifetime = 1.4f;
        smoke.StartSpeed = 0.3f;
        smoke.StartSize = 0.5f;
        smoke.StartSizeFactor = 0.6f;
        smoke.EndSizeFactor = 1.8f;
        smoke.StartColor = {0.55f, 0.55f, 0.58f, 0.45f};
        smoke.EndColor = {0.75f, 0.75f, 0.78f, 0.0f};
        smoke.Shape = engine::ParticleShape::Sphere;
        smoke.ShapeRadius = 0.3f;
        smoke.SimulateInWorldSpace = true;
        smoke.Blend = engine::ParticleBlend::Alpha;
        smoke.MaxParticles = 200;
    });
}

}  // namespace

// The shared torus mesh and cross picture are made during this call, so it is meant to run once
// for a scene, with the library kept for later spawning.
PrefabsLibrary MakeGameTemplates(engine::Scene& scene) {
    PrefabsLibrary library;
    library.Ball = BallTemplate(scene.GetLayers().Add("Ball"));
    library.Basket = BasketTemplate();
    library.Cross = CrossTemplate();
    library.PlusNumber = PlusNumberTemplate();
    library.FireParticles = FireTemplate();
    library.SmokeParticles = SmokeTemplate();
    return library;
}

}  // namespace game
