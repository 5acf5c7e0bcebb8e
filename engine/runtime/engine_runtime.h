#pragma once
// Everything a running game needs from the engine, assembled once and wired into the frame
// loop: the scene, input, tweens, physics, the renderer (on a window or headless) and the UI.

#include <functional>
#include <memory>

#include "engine/input/debug_keys.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Window;
class AudioOutput;

class EngineRuntime {
public:
    // Headless when window is null; otherwise the window's GL context must be current.
    explicit EngineRuntime(Window* window = nullptr);
    // Destroys every scene object while the services they talk to still exist.
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

    Scene& GetScene() { return _scene; }
    FrameLoop& Loop() { return _loop; }
    Input& GetInput() { return _input; }
    TweenManager& Tweens() { return _tweens; }
    PhysicsWorld& Physics() { return _physics; }
    Renderer& GetRenderer() { return *_renderer; }
    UiSystem& Ui() { return *_ui; }

    // Registers the debug keys as a scene service, for a run that asked for debug tools.
    void EnableDebugKeys();

    // One frame of dt seconds with the input as it stands (tests script it before the call).
    void Step(float dt);

    // Runs in the render step right after drawing, before the driver swaps the buffers, so
    // the frame's pixels can still be read.
    using RenderedHook = std::function<void(Renderer& renderer, const FrameTime& time)>;
    void SetAfterRender(RenderedHook hook) { _afterRender = std::move(hook); }

    // Fed once a frame, after rendering; null for none. Must outlive its use here.
    void SetAudio(AudioOutput* audio) { _audio = audio; }
    // Frames run while drawing is off leave the window as it was: a replay shown faster runs
    // several frames for each one it draws.
    void SetDrawing(bool drawing) { _drawing = drawing; }

private:
    // The renderer follows the window's drawable, the UI follows the renderer.
    void SyncScreenSize();
    void WireFrameSteps();

    Window* _window;
    Scene _scene;
    FrameLoop _loop;
    Input _input;
    DebugKeys _debugKeys{_input};
    TweenManager _tweens;
    PhysicsWorld _physics;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<UiSystem> _ui;
    RenderedHook _afterRender;
    AudioOutput* _audio = nullptr;
    bool _drawing = true;
    double _steppedTime = 0.0;
};

}  // namespace engine
