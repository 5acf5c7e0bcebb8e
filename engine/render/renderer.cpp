/*
 * Draws the scene once per frame through a GlDevice, or draws nothing when there is none.
 * Components enter _members by themselves; Render gathers the cameras by depth and, for each,
 * draws meshes, then particles, then lines, and lays the overlay over the result. Cameras and
 * DrawOrder run the same selection as drawing does, so they also answer headless. The vectors kept
 * as members are refilled rather than reallocated: _scratch is cleared for each particle system
 * and line, so its contents last only until the next one.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_program.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/png_file.h"
#include "engine/render/view_volume.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// Objects destroyed this frame still belong until the frame ends; they are not drawn.
bool SeenBy(const Camera& camera, const Component& component) {
    if (component.Object().IsDestroyed()) {
        return false;
    }
    const int layer = component.Object().Layer();
    // The range is tested first, so Mask is only asked about a real layer.
    return layer >= 0 && layer < Layers::kCount && (camera.CullingMask & Layers::Mask(layer)) != 0;
}

bool Drawable(const MeshRenderer& renderer) {
    return renderer.Mesh && renderer.Material && !renderer.Mesh->Indices.empty();
}

// Takes a non-const renderer because LocalBounds may measure the mesh again.
bool InView(const ViewVolume& view, MeshRenderer& renderer) {
    return view.MaySee(renderer.LocalBounds(), renderer.GetTransform().LocalToWorld());
}

}  // namespace

Renderer::Renderer(Scene& scene) : _scene(scene) {
    _scene.SetService<Renderer>(this);
    _scene.SetService<RenderMembers>(&_members);
}

// Delegating first means the object counts as constructed before the device is made: if GlDevice
// throws, the destructor still runs and withdraws both services.
Renderer::Renderer(Scene& scene, int drawableWidth, int drawableHeight) : Renderer(scene) {
    _device = std::make_unique<GlDevice>();
    SetDrawableSize(drawableWidth, drawableHeight);
}

Renderer::~Renderer() {
    // If another renderer has registered since, its services are left in place.
    if (_scene.GetService<Renderer>() == this) {
        _scene.SetService<Renderer>(nullptr);
        _scene.SetService<RenderMembers>(nullptr);
    }
}

void Renderer::SetDrawableSize(int width, int height) {
    // Zero is accepted; Render then draws nothing until a larger size arrives.
    if (width < 0 || height < 0) {
        throw std::invalid_argument("drawable size must not be negative, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    _width = width;
    _height = height;
}

void Renderer::Render(const FrameTime&) {
    try {
        // Headless, nothing would draw the overlay, so it is not built either.
        if (_device && _width > 0 && _height > 0) {
            GatherCameras(_cameras);
            _device->BeginFrame(_width, _height);
            for (const Camera* camera : _cameras) {
                DrawCamera(*camera);
            }
            DrawOverlay();
        }
    } catch (const ShaderBuildError& error) {
        // Programs are built on their first draw; one that cannot be built leaves nothing to see.
        if (auto* loop = _scene.GetService<FrameLoop>()) {
            loop->Abort(error.what());
        }
        throw;
    }
}

std::vector<Camera*> Renderer::Cameras() const {
    std::vector<Camera*> cameras;
    GatherCameras(cameras);
    return cameras;
}

std::vector<MeshRenderer*> Renderer::DrawOrder(const Camera& camera) const {
    std::vector<MeshRenderer*> order;
    SortDrawOrder(camera, order);
    return order;
}

// Cameras of equal depth keep their registry order. Higher depths come later and so draw over
// lower ones.
void Renderer::GatherCameras(std::vector<Camera*>& into) const {
    into.clear();
    _members.Cameras.ForEach([&into](Camera& camera) {
        if (!camera.Object().IsDestroyed()) {
            into.push_back(&camera);
        }
    });
    std::stable_sort(into.begin(), into.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
}

// Only one light is used: the first in registry order whose object is not destroyed. Null means
// ambient light alone.
const DirectionalLight* Renderer::Light() const {
    const DirectionalLight* first = nullptr;
    _members.Lights.ForEach([&first](const DirectionalLight& light) {
        if (first == nullptr && !light.Object().IsDestroyed()) {
            first = &light;
        }
    });
    return first;
}

// Two passes over the registry put opaque meshes in front, in registry order, and transparent ones
// behind them. Only that second part is sorted by distance.
void Renderer::SortDrawOrder(const Camera& camera, std::vector<MeshRenderer*>& into) const {
    into.clear();
    const ViewVolume view(camera.WorldToClip());
    _members.Meshes.ForEach([&](MeshRenderer& mesh) {
        if (Drawable(mesh) && SeenBy(camera, mesh) && !mesh.Material->Transparent &&
            InView(view, mesh)) {
            into.push_back(&mesh);
        }
    });
    // Kept as an offset, since the push_back calls below may reallocate and invalidate an
    // iterator.
    const auto firstTransparent = into.end() - into.begin();
    _members.Meshes.ForEach([&](MeshRenderer& mesh) {
        if (Drawable(mesh) && SeenBy(camera, mesh) && mesh.Material->Transparent &&
            InView(view, mesh)) {
            into.push_back(&mesh);
        }
    });
    const Vector3 eye = camera.GetTransform().Position();
    // Blending needs what lies behind to be drawn already: transparent meshes 2, 9 and 5 away are
    // drawn as 9, 5, 2. The distance is to the object's position, not to its bounds, and equal
    // distances keep registry order.
    std::stable_sort(into.begin() + firstTransparent, into.end(),
                     [&eye](const MeshRenderer* a, const MeshRenderer* b) {
                         return glm::distance(a->GetTransform().Position(), eye) >
                                glm::distance(b->GetTransform().Position(), eye);
                     });
}

void Renderer::DrawCamera(const Camera& camera) {
    const Vector4 rect = camera.PixelRect();
    // z and w are the width and height; a view less than a pixel wide or high is skipped before
    // anything is cleared.
    if (rect.z < 1.0f || rect.w < 1.0f) {
        return;
    }
    _device->SetViewport(rect);
    _device->Clear(camera.BackgroundColor, camera.ClearDepthOnly);
    SceneLighting lighting;
    lighting.Ambient = Vector3(AmbientColor.r, AmbientColor.g, AmbientColor.b);
    // Without a light, Direction and Color keep the defaults of SceneLighting.
    if (const DirectionalLight* light = Light()) {
        lighting.Direction = light->Direction();
        lighting.Color = Vector3(light->Color.r, light->Color.g, light->Color.b) * light->Intensity;
    }
    const Matrix4 worldToClip = camera.WorldToClip();
    SortDrawOrder(camera, _drawOrder);
    for (const MeshRenderer* mesh : _drawOrder) {
        _device->DrawMesh(mesh->Mesh, *mesh->Material, mesh->GetTransform().LocalToWorld(),
                          worldToClip, lighting);
    }
    // Particles and lines blend with the colours already there, so they follow the meshes.
    DrawParticles(camera);
    DrawLines(camera);
}

// Builds quads that face the camera by spanning them along its right and up axes. Each system is
// one draw with its own sprite and blend mode, and its particles go out in stored order, without
// sorting by distance.
void Renderer::DrawParticles(const Camera& camera) {
    const Transform& eye = camera.GetTransform();
    const Vector3 right = eye.Right();
    const Vector3 up = eye.Up();
    _members.Particles.ForEach([&](const ParticleSystem& system) {
        if (!SeenBy(camera, system) || system.Particles().empty()) {
            return;
        }
        _scratch.clear();
        for (const Particle& particle : system.Particles()) {
            const Vector3 centre = system.WorldPosition(particle);
            // Half the size reaches from the centre to each edge: size 0.2 spans 0.1 either way.
            const float half = system.SizeAt(particle) * 0.5f;
            const Color tint = system.ColorAt(particle);
            const Vector3 dx = right * half;
            const Vector3 dy = up * half;
            // Two triangles share the diagonal from bottom left to top right and wind the same
            // way.
            _scratch.insert(_scratch.end(), {{centre - dx - dy, {0.0f, 0.0f}, tint},
                                             {centre - dx + dy, {0.0f, 1.0f}, tint},
                                             {centre + dx + dy, {1.0f, 1.0f}, tint},
                                             {centre - dx - dy, {0.0f, 0.0f}, tint},
                                             {centre + dx + dy, {1.0f, 1.0f}, tint},
                                             {centre + dx - dy, {1.0f, 0.0f}, tint}});
        }
        const BlendMode blend =
            system.Blend == ParticleBlend::Additive ? BlendMode::Additive : BlendMode::Alpha;
        // The last two arguments turn the depth test on and treat the sprite's alpha as part of
        // its colour, not as coverage.
        _device->DrawTriangles(_scratch, system.Sprite, camera.WorldToClip(), blend, true, false);
    });
}

void Renderer::DrawLines(const Camera& camera) {
    const Vector3 eye = camera.GetTransform().Position();
    _members.Lines.ForEach([&](const LineRenderer& line) {
        if (!SeenBy(camera, line)) {
            return;
        }
        _scratch.clear();
        // The ribbon is built from the eye position, so it must be rebuilt for each camera.
        line.BuildRibbon(eye, _scratch);
        _device->DrawTriangles(_scratch, Texture::White(), camera.WorldToClip(), BlendMode::Alpha,
                               true, false);
    });
}

void Renderer::DrawOverlay() {
    // Cleared before the builder is checked, so removing the builder does not leave last frame's
    // overlay behind.
    _overlay.Clear();
    if (!_overlayBuilder) {
        return;
    }
    const Camera* main = Camera::Main(_scene);
    // With no main camera the builder receives the identity matrix.
    const Matrix4 mainWorldToClip = main ? main->WorldToClip() : Matrix4(1.0f);
    _overlayBuilder(_overlay, _width, _height, mainWorldToClip);
    // The cameras may have left a smaller viewport; the overlay covers the whole drawable.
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
    // ReadPixels returns _width * _height pixels, which matches the size WritePng checks.
    WritePng(path, {_width, _height, ReadPixels()});
}

}  // namespace engine
