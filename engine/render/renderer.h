#pragma once
// The scene's renderer service: draws every enabled camera's view of the scene, then the 2D
// overlay, on OpenGL or headless (nothing drawn and no overlay built, everything else the same).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/render_members.h"
#include "engine/scene/frame_time.h"

namespace engine {

class Camera;
class DirectionalLight;
class GlDevice;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SceneObject;

class Renderer {
public:
    using OverlayBuilder = std::function<void(DrawList2D& list, int widthPx, int heightPx,
                                              const Matrix4& mainCameraWorldToClip)>;

    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;

    // Headless. Registers itself as the scene's renderer service while it lives.
    explicit Renderer(Scene& scene);
    // OpenGL on the current GL 3.3 context, drawing into a drawable of that many pixels.
    Renderer(Scene& scene, int drawableWidth, int drawableHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsHeadless() const { return _device == nullptr; }

    // The pixels to draw into; a driver passes the window's drawable size every frame.
    void SetDrawableSize(int width, int height);
    int DrawableWidth() const { return _width; }
    int DrawableHeight() const { return _height; }

    engine::Color AmbientColor{0.4f, 0.4f, 0.45f, 1.0f};

    // Called in every drawn frame; never headless.
    void SetOverlayBuilder(OverlayBuilder builder) { _overlayBuilder = std::move(builder); }
    // The overlay built in the last frame; empty headless.
    const DrawList2D& Overlay() const { return _overlay; }

    // Builds each GL program on its first draw; one that fails to build throws
    // ShaderBuildError and ends the scene's frame loop with the driver's log.
    void Render(const FrameTime& time);

    // Enabled cameras of active objects, in increasing depth.
    std::vector<Camera*> Cameras() const;
    // What the camera draws: the renderers in its view, opaque ones first, then transparent
    // ones farthest first.
    std::vector<MeshRenderer*> DrawOrder(const Camera& camera) const;

    // The back buffer as RGBA rows, top row first, read after Render and before the window
    // swaps; throws std::runtime_error when headless.
    std::vector<std::uint8_t> ReadPixels() const;
    // Writes the back buffer as an opaque PNG, like ReadPixels; throws std::runtime_error
    // naming the path when it cannot be written or when headless.
    void WriteScreenshot(const std::string& path) const;

private:
    void GatherCameras(std::vector<Camera*>& into) const;
    const DirectionalLight* Light() const;
    void SortDrawOrder(const Camera& camera, std::vector<MeshRenderer*>& into) const;
    void DrawCamera(const Camera& camera);
    void DrawParticles(const Camera& camera);
    void DrawLines(const Camera& camera);
    void DrawOverlay();

    Scene& _scene;
    std::unique_ptr<GlDevice> _device;
    int _width = kHeadlessWidth;
    int _height = kHeadlessHeight;
    OverlayBuilder _overlayBuilder;
    DrawList2D _overlay;
    // Walking a registry brings its order up to date, which reading the renderer may need.
    mutable RenderMembers _members;
    std::vector<Camera*> _cameras;
    std::vector<MeshRenderer*> _drawOrder;
    std::vector<Vertex2D> _scratch;
};

}  // namespace engine
