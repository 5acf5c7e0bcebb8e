#include "engine/render/renderer.h"

#include <algorithm>
#include <stdexcept>

#include <stb_image_write.h>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl_device.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

bool SeenBy(const Camera& camera, const Component& component) {
    const int layer = component.Object().Layer();
    return layer >= 0 && layer < Layers::kCount && (camera.CullingMask & Layers::Mask(layer)) != 0;
}

bool Drawable(const MeshRenderer& renderer) {
    return renderer.Mesh && renderer.Material && !renderer.Mesh->Indices.empty();
}

}  // namespace

Renderer::Renderer(Scene& scene) : _scene(scene) {
    _scene.SetService<Renderer>(this);
}

Renderer::Renderer(Scene& scene, Window& window)
    : _scene(scene),
      _device(std::make_unique<GlDevice>()),
      _width(window.DrawableWidth()),
      _height(window.DrawableHeight()) {
    _scene.SetService<Renderer>(this);
}

Renderer::~Renderer() {
    if (_scene.GetService<Renderer>() == this) {
        _scene.SetService<Renderer>(nullptr);
    }
}

void Renderer::SetDrawableSize(int width, int height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("drawable size must not be negative, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    _width = width;
    _height = height;
}

void Renderer::Render(const FrameTime&) {
    if (_device && _width > 0 && _height > 0) {
        Gather(_drawables);
        _device->BeginFrame(_width, _height);
        for (const Camera* camera : _drawables.Cameras) {
            DrawCamera(*camera);
        }
    }
    DrawOverlay();
}

std::vector<Camera*> Renderer::Cameras() const {
    Drawables found;
    Gather(found);
    return found.Cameras;
}

std::vector<MeshRenderer*> Renderer::DrawOrder(const Camera& camera) const {
    Drawables found;
    Gather(found);
    std::vector<MeshRenderer*> order;
    SortDrawOrder(camera, found.Meshes, order);
    return order;
}

void Renderer::Gather(Drawables& into) const {
    into.Cameras.clear();
    into.Meshes.clear();
    into.Particles.clear();
    into.Lines.clear();
    into.Light = nullptr;
    for (const SceneObject* root : _scene.RootObjects()) {
        GatherTree(*root, into);
    }
    std::stable_sort(into.Cameras.begin(), into.Cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
}

void Renderer::GatherTree(const SceneObject& object, Drawables& into) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled()) {
            continue;
        }
        Component* raw = component.get();
        if (auto* camera = dynamic_cast<Camera*>(raw)) {
            into.Cameras.push_back(camera);
        } else if (auto* mesh = dynamic_cast<MeshRenderer*>(raw)) {
            into.Meshes.push_back(mesh);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(raw)) {
            into.Particles.push_back(particles);
        } else if (auto* line = dynamic_cast<LineRenderer*>(raw)) {
            into.Lines.push_back(line);
        } else if (auto* light = dynamic_cast<DirectionalLight*>(raw); light && !into.Light) {
            into.Light = light;
        }
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        GatherTree(transform.GetChild(i).Object(), into);
    }
}

void Renderer::SortDrawOrder(const Camera& camera, const std::vector<MeshRenderer*>& meshes,
                             std::vector<MeshRenderer*>& into) const {
    into.clear();
    for (MeshRenderer* mesh : meshes) {
        if (Drawable(*mesh) && SeenBy(camera, *mesh) && !mesh->Material->Transparent) {
            into.push_back(mesh);
        }
    }
    const auto firstTransparent = static_cast<std::ptrdiff_t>(into.size());
    for (MeshRenderer* mesh : meshes) {
        if (Drawable(*mesh) && SeenBy(camera, *mesh) && mesh->Material->Transparent) {
            into.push_back(mesh);
        }
    }
    const Vector3 eye = camera.GetTransform().Position();
    std::stable_sort(into.begin() + firstTransparent, into.end(),
                     [&eye](const MeshRenderer* a, const MeshRenderer* b) {
                         return glm::distance(a->GetTransform().Position(), eye) >
                                glm::distance(b->GetTransform().Position(), eye);
                     });
}

void Renderer::DrawCamera(const Camera& camera) {
    const Vector4 rect = camera.PixelRect();
    if (rect.z < 1.0f || rect.w < 1.0f) {
        return;
    }
    _device->SetViewport(rect);
    _device->Clear(camera.BackgroundColor, camera.ClearDepthOnly);
    SceneLighting lighting;
    lighting.Ambient = Vector3(AmbientColor.r, AmbientColor.g, AmbientColor.b);
    if (const DirectionalLight* light = _drawables.Light) {
        lighting.Direction = light->Direction();
        lighting.Color = Vector3(light->Color.r, light->Color.g, light->Color.b) * light->Intensity;
    }
    const Matrix4 worldToClip = camera.WorldToClip();
    SortDrawOrder(camera, _drawables.Meshes, _drawOrder);
    for (const MeshRenderer* mesh : _drawOrder) {
        _device->DrawMesh(mesh->Mesh, *mesh->Material, mesh->GetTransform().LocalToWorld(),
                          worldToClip, lighting);
    }
    DrawParticles(camera);
    DrawLines(camera);
}

void Renderer::DrawParticles(const Camera& camera) {
    const Transform& eye = camera.GetTransform();
    const Vector3 right = eye.Right();
    const Vector3 up = eye.Up();
    for (const ParticleSystem* system : _drawables.Particles) {
        if (!SeenBy(camera, *system) || system->Particles().empty()) {
            continue;
        }
        _scratch.clear();
        for (const Particle& particle : system->Particles()) {
            const Vector3 centre = system->WorldPosition(particle);
            const float half = system->SizeAt(particle) * 0.5f;
            const Color tint = system->ColorAt(particle);
            const Vector3 dx = right * half;
            const Vector3 dy = up * half;
            _scratch.insert(_scratch.end(), {{centre - dx - dy, {0.0f, 0.0f}, tint},
                                             {centre - dx + dy, {0.0f, 1.0f}, tint},
                                             {centre + dx + dy, {1.0f, 1.0f}, tint},
                                             {centre - dx - dy, {0.0f, 0.0f}, tint},
                                             {centre + dx + dy, {1.0f, 1.0f}, tint},
                                             {centre + dx - dy, {1.0f, 0.0f}, tint}});
        }
        const BlendMode blend =
            system->Blend == ParticleBlend::Additive ? BlendMode::Additive : BlendMode::Alpha;
        _device->DrawTriangles(_scratch, system->Sprite, camera.WorldToClip(), blend, true, false);
    }
}

void Renderer::DrawLines(const Camera& camera) {
    const Vector3 eye = camera.GetTransform().Position();
    for (const LineRenderer* line : _drawables.Lines) {
        if (!SeenBy(camera, *line)) {
            continue;
        }
        _scratch.clear();
        line->BuildRibbon(eye, _scratch);
        _device->DrawTriangles(_scratch, Texture::White(), camera.WorldToClip(), BlendMode::Alpha,
                               true, false);
    }
}

void Renderer::DrawOverlay() {
    _overlay.Clear();
    if (!_overlayBuilder) {
        return;
    }
    const Camera* main = Camera::Main(_scene);
    const Matrix4 mainWorldToClip = main ? main->WorldToClip() : Matrix4(1.0f);
    _overlayBuilder(_overlay, _width, _height, mainWorldToClip);
    if (!_device || _width <= 0 || _height <= 0) {
        return;
    }
    _device->SetViewport(
        Vector4(0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)));
    for (const DrawBatch2D& batch : _overlay.Batches()) {
        _device->DrawTriangles(batch.Triangles, batch.Image, batch.ToClip, BlendMode::Alpha,
                               batch.DepthTested, batch.AlphaIsCoverage);
    }
}

std::vector<std::uint8_t> Renderer::ReadPixels() const {
    if (!_device) {
        throw std::runtime_error("a headless renderer has no pixels to read");
    }
    return _device->ReadPixels(_width, _height);
}

void Renderer::WriteScreenshot(const std::string& path) const {
    if (!_device) {
        throw std::runtime_error("cannot write screenshot " + path + ": the renderer is headless");
    }
    std::vector<std::uint8_t> pixels = ReadPixels();
    // The back buffer's alpha is whatever blending left there; a screenshot is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    if (stbi_write_png(path.c_str(), _width, _height, 4, pixels.data(), _width * 4) == 0) {
        throw std::runtime_error("cannot write screenshot " + path);
    }
}

}  // namespace engine
