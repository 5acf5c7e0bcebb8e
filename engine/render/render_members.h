#pragma once
// What the renderer draws, learnt by registration: each camera, light and drawable joins while
// it is enabled on an active object and leaves when disabled or destroyed. The renderer offers
// this as a scene service for as long as it lives; with no renderer nothing joins.

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"

namespace engine {

class Camera;
class DirectionalLight;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;

struct RenderMembers {
    Registry<Camera> Cameras;
    Registry<DirectionalLight> Lights;
    Registry<MeshRenderer> Meshes;
    Registry<ParticleSystem> Particles;
    Registry<LineRenderer> Lines;

    // For a member's OnEnable: joins the scene's renderer, if it has one.
    template <typename T>
    static void Join(T& member, Registry<T> RenderMembers::*registry, Membership& membership) {
        if (auto* members = member.GetScene().template GetService<RenderMembers>()) {
            (members->*registry).Join(member, membership);
        }
    }
};

}  // namespace engine
