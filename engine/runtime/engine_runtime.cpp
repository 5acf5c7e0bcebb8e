/*
 * Builds the engine's modules, offers them to the scene as services and hangs their work on the
 * frame loop. Step drives a frame: the loop calls back into the lambdas set here for input,
 * physics, tweens and rendering. The window and the audio output are borrowed, and either may be
 * null.
 */
#include "engine/runtime/engine_runtime.h"

#include "engine/platform/audio_output.h"
#include "engine/platform/window.h"

namespace engine {

// The services are registered before the renderer and the UI are built on the scene. The size sync
// needs both of those, so it follows them.
EngineRuntime::EngineRuntime(Window* window) : _window(window), _loop(_scene) {
    _scene.SetService<FrameLoop>(&_loop);
    _scene.SetService<Input>(&_input);
    _scene.SetService<TweenManager>(&_tweens);
    _scene.SetService<PhysicsWorld>(&_physics);
    _renderer = window != nullptr ? std::make_unique<Renderer>(_scene, window->DrawableWidth(),
                                                               window->DrawableHeight())
                                  : std::make_unique<Renderer>(_scene);
    _ui = std::make_unique<UiSystem>(_scene);
    // Game time keeps to what the physics can simulate in a frame, so flights and every
    // countdown keep one clock.
    _loop.SetMaxDeltaTime(_physics.MaxFrameSeconds());
    SyncScreenSize();
    WireFrameSteps();
}

EngineRuntime::~EngineRuntime() {
    // One root at a time: an OnDestroy may take other roots with it.
    for (auto roots = _scene.RootObjects(); !roots.empty(); roots = _scene.RootObjects()) {
        _scene.DestroyImmediate(*roots.front());
    }
    _ui.reset();
    _renderer.reset();
    // The scene is declared before these members and so outlives them; clearing the entries leaves
    // it no pointer to a destroyed service.
    _scene.SetService<PhysicsWorld>(nullptr);
    _scene.SetService<TweenManager>(nullptr);
    _scene.SetService<DebugKeys>(nullptr);
    _scene.SetService<Input>(nullptr);
    _scene.SetService<FrameLoop>(nullptr);
}

void EngineRuntime::EnableDebugKeys() {
    _scene.SetService<DebugKeys>(&_debugKeys);
}

void EngineRuntime::Step(float dt) {
    // Sums dt before the loop caps it, so it stands in for the wall clock: with a cap of 0.1, a
    // step of 0.5 adds 0.5 here but 0.1 to game time.
    _steppedTime += dt;
    _loop.RunFrame(dt, _steppedTime);
}

void EngineRuntime::SyncScreenSize() {
    if (_window != nullptr) {
        _renderer->SetDrawableSize(_window->DrawableWidth(), _window->DrawableHeight());
    }
    // Read back from the renderer, so that a headless run gives the UI a size as well.
    _ui->SetScreenSize(_renderer->DrawableWidth(), _renderer->DrawableHeight());
}

void EngineRuntime::WireFrameSteps() {
    // Sized before hit-testing, so clicks map to the window as it is in this frame.
    _loop.SetStep(FrameStep::Input, [this](const FrameTime&) {
        SyncScreenSize();
        _ui->ProcessInput(_input);
    });
    _loop.SetStep(FrameStep::Physics,
                  [this](const FrameTime& time) { _physics.Step(time.DeltaTime); });
    _loop.SetStep(FrameStep::Tweens,
                  [this](const FrameTime& time) { _tweens.Update(time.DeltaTime); });
    _renderer->SetOverlayBuilder(
        [this](DrawList2D& list, int width, int height, const Matrix4& worldToClip) {
            _ui->Draw(list, width, height, worldToClip);
        });
    _loop.SetStep(FrameStep::Render, [this](const FrameTime& time) {
        // Repeated because the window may have changed size since the input step.
        SyncScreenSize();
        if (_drawing) {
            _renderer->Render(time);
            if (_afterRender) {
                _afterRender(*_renderer, time);
            }
        }
        // Outside the drawing check, so sound keeps being fed in frames that are not drawn.
        if (_audio != nullptr) {
            _audio->Update();
        }
    });
}

}  // namespace engine
