#include <SDL2/SDL.h>
#include <emscripten.h>

#include <exception>
#include <memory>

#include "engine/platform/frame_clock.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_input_translator.h"

namespace engine {

namespace {

// What the browser's frames run on: made when the run starts, freed when it ends, and never
// on a stack, since the call that started the run has returned by the first frame.
struct BrowserRun {
    FrameLoop& Loop;
    Window& View;
    Input& Pointer;
    WindowRun Run;
    FrameClock Clock;
    std::uint64_t Frame = 0;
};

// A page cannot be quit from inside; closing its tab ends it.
void PumpEvents(Window& window, Input& input) {
    const DrawableView view{window.DrawableWidth(), window.DrawableHeight(), window.PixelScale()};
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        ApplySdlEvent(event, view, input);
    }
}

void End(BrowserRun* browserRun, DesktopRunEnd end) {
    emscripten_cancel_main_loop();
    int status = 0;
    {
        const std::unique_ptr<BrowserRun> ended(browserRun);
        status = ended->Run.Ended(end);
    }
    emscripten_force_exit(status);
}

// One frame as the desktop driver runs it; the browser shows it when this returns.
void RunFrame(void* argument) {
    auto* browserRun = static_cast<BrowserRun*>(argument);
    const DesktopRun& run = browserRun->Run.Frames;
    if (browserRun->Loop.AbortReason()) {
        return End(browserRun, DesktopRunEnd::Aborted);
    }
    if ((run.Frames != 0 && browserRun->Frame >= run.Frames) || (run.Until && run.Until())) {
        return End(browserRun, DesktopRunEnd::FramesDone);
    }
    // Nothing may leave here: the browser would stop the program without its end.
    try {
        float delta = browserRun->Clock.StartFrame();
        browserRun->Pointer.BeginFrame();
        PumpEvents(browserRun->View, browserRun->Pointer);
        if (run.InputHook) {
            run.InputHook(browserRun->Pointer, browserRun->Frame, delta);
        }
        browserRun->Loop.RunFrame(delta, browserRun->Clock.RealTimeSeconds());
        browserRun->View.SwapBuffers();
        ++browserRun->Frame;
    } catch (const std::exception& error) {
        browserRun->Loop.Abort(error.what());
        End(browserRun, DesktopRunEnd::Aborted);
    }
}

}  // namespace

std::optional<int> Platform::RunFrames(FrameLoop& loop, Window& window, Input& input,
                                       WindowRun run) {
    const std::optional<float> fixedDelta = run.Frames.FixedDeltaSeconds;
    auto browserRun = std::make_unique<BrowserRun>(
        BrowserRun{loop, window, input, std::move(run), FrameClock(fixedDelta)});
    // Frame rate 0: at the page's animation frames. No simulated endless loop: this returns,
    // and End frees the run.
    emscripten_set_main_loop_arg(RunFrame, browserRun.release(), 0, 0);
    return std::nullopt;
}

}  // namespace engine
