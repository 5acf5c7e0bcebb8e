/*
 * Drives a FrameLoop from an SDL window until it is aborted, the user quits, Until answers true or
 * the frame count is reached. Each pass checks for an end, starts the clock and the input's frame,
 * pumps events, lets the hook add input, then runs and shows the frame. Pacing comes last, so the
 * wait falls after the swap.
 */
#include "engine/platform/desktop_driver.h"

#include <SDL2/SDL.h>

#include "engine/platform/frame_clock.h"
#include "engine/platform/frame_pacing.h"
#include "engine/platform/sdl_input_translator.h"

namespace engine {

namespace {

// The window closed, SIGTERM or SIGINT (which SDL turns into a quit event), or Ctrl+Q.
bool IsQuit(const SDL_Event& event) {
    return event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q &&
                                      (event.key.keysym.mod & KMOD_CTRL) != 0);
}

// Returns false when the user asked to quit.
bool PumpEvents(Window& window, Input& input) {
    // Read once, so every event of this pump is translated against the same size and scale.
    const DrawableView view{window.DrawableWidth(), window.DrawableHeight(), window.PixelScale()};
    SDL_Event event;
    bool keepRunning = true;
    while (SDL_PollEvent(&event) != 0) {
        // Once false this stays false, yet the loop goes on until the queue is empty.
        keepRunning = keepRunning && !IsQuit(event);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window.KeepMinimumSize();
        }
        ApplySdlEvent(event, view, input);
    }
    return keepRunning;
}

// Sleeps most of the time left before the deadline and spins the rest, since SDL_Delay may
// oversleep by a millisecond or more.
void WaitUntil(Uint64 deadline) {
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    for (Uint64 now = SDL_GetPerformanceCounter(); now < deadline;
         now = SDL_GetPerformanceCounter()) {
        const double remainingMs = static_cast<double>(deadline - now) / ticksPerMs;
        // With 10 ms left it sleeps 8 ms (8.5 cut to whole milliseconds), then spins through the
        // last 2.
        if (remainingMs > 2.0) {
            SDL_Delay(static_cast<Uint32>(remainingMs - 1.5));
        }
    }
}

}  // namespace

DesktopRunEnd RunDesktop(FrameLoop& loop, Window& window, Input& input, const DesktopRun& run) {
    FrameClock clock(run.FixedDeltaSeconds);
    Uint64 deadline = SDL_GetPerformanceCounter();
    for (std::uint64_t frame = 0; run.Frames == 0 || frame < run.Frames; ++frame) {
        // Asked before Until, so a run that meets both conditions ends as Aborted.
        if (loop.AbortReason()) {
            return DesktopRunEnd::Aborted;
        }
        if (run.Until && run.Until()) {
            return DesktopRunEnd::FramesDone;
        }
        float delta = clock.StartFrame();
        input.BeginFrame();
        // A quit returns here, before the hook and the frame, so nothing more is simulated or
        // drawn.
        if (!PumpEvents(window, input)) {
            return DesktopRunEnd::Quit;
        }
        if (run.InputHook) {
            run.InputHook(input, frame, delta);
        }
        loop.RunFrame(delta, clock.RealTimeSeconds());
        window.SwapBuffers();
        if (loop.TargetFrameRate() > 0) {
            // Whole counter ticks per frame: at 1,000,000,000 ticks a second and a target of 60
            // this is 16,666,666. A target of 0 or less skips the wait and also avoids dividing by
            // zero.
            const Uint64 period =
                SDL_GetPerformanceFrequency() / static_cast<Uint64>(loop.TargetFrameRate());
            deadline = NextFrameDeadline(deadline, SDL_GetPerformanceCounter(), period);
            WaitUntil(deadline);
        }
    }
    return DesktopRunEnd::FramesDone;
}

}  // namespace engine
