#pragma once
// Records the scene-object links write onto the entity of the object they sit on: references
// to the object's parts, and the contact events of its physics reports.

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

struct ColliderLink {
    engine::Ref<engine::Collider> Collider;
};

struct SceneObjectLink {
    engine::Ref<engine::SceneObject> SceneObject;
};

struct MeshRendererLink {
    engine::Ref<engine::MeshRenderer> MeshRenderer;
};

// The engine has one kind of renderer for meshes, so this names the same part.
struct RendererLink {
    engine::Ref<engine::MeshRenderer> Renderer;
};

struct RigidbodyLink {
    engine::Ref<engine::Rigidbody> Rigidbody;
};

struct TransformLink {
    engine::Ref<engine::Transform> Transform;
};

struct OnCollisionEnterEvent {
    engine::Ref<engine::Collider> Collider;
    engine::Vector3 Impulse{0.0f};
    engine::Ref<engine::SceneObject> Sender;
};

struct OnCollisionExitEvent {
    engine::Collision Collision;
    engine::Ref<engine::SceneObject> Sender;
};

struct OnTriggerEnterEvent {
    engine::Ref<engine::Collider> OtherCollider;
    engine::Ref<engine::SceneObject> Sender;
};

struct OnTriggerExitEvent {
    engine::Ref<engine::Collider> OtherCollider;
    engine::Ref<engine::SceneObject> Sender;
};

}  // namespace game
