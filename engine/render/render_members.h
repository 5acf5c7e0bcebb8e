#pragma once
// What the renderer draws, learnt by registration: each camera, light and drawable joins while
// it is enabled on an active object and leaves when disabled or destroyed. The renderer offers
// this as a scene service for as long as it lives; with no renderer nothing joins.

#include "engine/scene/registry.h"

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
};

}  // namespace engine
