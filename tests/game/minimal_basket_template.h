/*
 * Builds a basket prefab in code: its builder puts the link components on the root object, creates
 * child objects under it, and stores the children's transforms and label in the links. Those
 * pointers are raw, so they hold only as long as the scene keeps the children.
 */
#pragma once
// The smallest basket template that carries every link the systems read from a basket, for
// fixtures that need baskets without the authored models.

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/links/basket_meshes_mono_link.h"
#include "game/links/basket_physics_events_mono_link.h"
#include "game/links/basket_tag_mono_link.h"
#include "game/links/mono_entity.h"
#include "game/links/transform_mono_link.h"

namespace game {

// The children are created when the lambda runs on a root, not when the prefab is made, so each
// basket built from it gets links to its own children.
inline engine::PrefabPtr MinimalBasketTemplate() {
    return std::make_shared<engine::Prefab>("Basket", [](engine::SceneObject& root) {
        engine::Scene& scene = root.GetScene();
        auto child = [&scene, &root](const char* name) -> engine::SceneObject& {
            return scene.CreateObject(name, &root.GetTransform());
        };
        root.AddComponent<MonoEntity>();
        root.AddComponent<TransformMonoLink>();
        root.AddComponent<BasketTagMonoLink>();
        auto& meshes = root.AddComponent<BasketMeshesMonoLink>();
        meshes.shieldContainer = &child("ShieldContainer").GetTransform();
        meshes.cartContainer = &child("CartContainer").GetTransform();
        auto& events = root.AddComponent<BasketPhysicsEventsMonoLink>();
        engine::SceneObject& deck = child("Deck");
        deck.AddComponent<engine::BoxCollider>();
        events.deckCollider = &deck.GetTransform();
        engine::SceneObject& ring = child("Ring");
        ring.AddComponent<engine::BoxCollider>();
        events.ringCollider = &ring.GetTransform();
        engine::SceneObject& goalZone = child("GoalZone");
        // Only the goal zone is set to be a trigger; the deck and ring colliders keep their
        // default setting.
        goalZone.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        events.goalZoneTrigger = &goalZone.GetTransform();
        events.numberLabel = &child("NumberLabel").AddComponent<engine::Label>();
        events.effectRing = &child("EffectRing").GetTransform();
    });
}

}  // namespace game
