// Frames of the game in a real window against the same window with nothing in it: the window the
// game opens (540 x 960 points, its multisampling and context), on whatever GL the display
// offers (Mesa's software rasteriser under Xvfb), driven by the same desktop driver, the two
// measured alternately in one run. The empty window only clears and swaps, as fast as the
// machine allows; the game runs as a player gets it, paced to its 120 frames per second, and
// unpaced.
// WindowFrame/menu, /idle and /busy (the autoplay player throwing, the ready ball burning)
// report the game's frames per second against the empty window's, paced as played and unpaced
// (what the machine can give), and the median and 99th-percentile frame intervals.
// WindowFrame/first reports the time from opening the window to the game's first frame on screen
// against the same for the empty window (medians of a few starts). Each skips without a display.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "bench/game_fixture.h"
#include "bench/statistics.h"
#include "engine/core/random.h"
#include "engine/platform/desktop_driver.h"
#include "engine/platform/window.h"

namespace {

using bench::Percentile;
using bench::Sum;
using Clock = std::chrono::steady_clock;

constexpr int kTargetFrameRate = 120;
constexpr int kRounds = 3;
constexpr int kFramesPerRound = 120;
constexpr int kStarts = 5;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A window on a screen. Without one SDL may fall back to drawing offscreen, where a swap shows
// nothing and costs nothing, so the figures would mean nothing.
bool HasDisplay() {
    static const bool shown = [] {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if ((driver != nullptr && std::string_view(driver) == "dummy") ||
            (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)) {
            return false;
        }
        try {
            engine::Window probe(engine::WindowSettings{.Title = "probe", .Visible = false});
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }();
    return shown;
}

engine::WindowSettings GameWindow() {
    return engine::WindowSettings{.Title = "bench_window_frame"};
}

// What the game's renderer does before its first camera: the whole drawable cleared.
void ClearWindow(const engine::Window& window) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, window.DrawableWidth(), window.DrawableHeight());
    glDepthMask(GL_TRUE);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A frame loop that only clears the window, unpaced.
struct EmptyWindow {
    explicit EmptyWindow(const engine::Window& window) {
        Loop.SetTargetFrameRate(0);
        Loop.SetStep(engine::FrameStep::Render,
                     [&window](const engine::FrameTime&) { ClearWindow(window); });
    }
    engine::Scene Scene;
    engine::FrameLoop Loop{Scene};
    engine::Input Input;
};

// The intervals between the starts of `frames` frames run by the desktop driver, the last one
// ending when the run returns.
std::vector<double> DriveFrames(engine::FrameLoop& loop, engine::Window& window,
                                engine::Input& input, const engine::FrameInputHook& hook = {}) {
    std::vector<Clock::time_point> starts;
    starts.reserve(kFramesPerRound + 1);
    engine::DesktopRun run;
    run.Frames = kFramesPerRound;
    run.FixedDeltaSeconds = bench::kFrame;
    run.InputHook = [&](engine::Input& frameInput, std::uint64_t frame, float& deltaSeconds) {
        starts.push_back(Clock::now());
        if (hook) {
            hook(frameInput, frame, deltaSeconds);
        }
    };
    engine::RunDesktop(loop, window, input, run);
    starts.push_back(Clock::now());
    std::vector<double> intervals;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        intervals.push_back(std::chrono::duration<double>(starts[i] - starts[i - 1]).count());
    }
    return intervals;
}

enum class Screen { Menu, Idle, Busy };

void BM_WindowFrame(benchmark::State& state, Screen screen) {
    if (!HasDisplay()) {
        state.SkipWithError("skipped: no display for an OpenGL window");
        return;
    }
    engine::Random::Shared().Seed(1);
    engine::Window window(GameWindow());
    bench::GameFixture game("bench_window_frame", &window);
    if (screen == Screen::Menu) {
        game.Settle();
    } else {
        game.StartPlaying();
    }
    game::AutoplayPlayer player = game.MakePlayer();
    engine::FrameInputHook hook;
    if (screen == Screen::Busy) {
        hook = [&](engine::Input& input, std::uint64_t, float&) {
            input.ApplyFrame(player.NextFrame(bench::kFrame));
            game.SetReadyBallOnFire();
        };
    }
    EmptyWindow empty(window);
    engine::FrameLoop& loop = game.Runtime().Loop();
    std::vector<double> paced;
    std::vector<double> unpaced;
    std::vector<double> cleared;
    const auto drive = [&](std::vector<double>& into, engine::FrameLoop& frames,
                           engine::Input& input, const engine::FrameInputHook& frameHook) {
        const std::vector<double> intervals = DriveFrames(frames, window, input, frameHook);
        into.insert(into.end(), intervals.begin(), intervals.end());
    };
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            drive(cleared, empty.Loop, empty.Input, {});
            loop.SetTargetFrameRate(kTargetFrameRate);
            drive(paced, loop, game.GetInput(), hook);
            loop.SetTargetFrameRate(0);
            drive(unpaced, loop, game.GetInput(), hook);
        }
    }
    const auto fps = [](const std::vector<double>& frames) {
        return static_cast<double>(frames.size()) / Sum(frames);
    };
    state.counters["fps"] = fps(paced);
    state.counters["empty_fps"] = fps(cleared);
    state.counters["ratio_fps"] = fps(paced) / fps(cleared);
    state.counters["ratio_unpaced_fps"] = fps(unpaced) / fps(cleared);
    state.counters["median_ms"] = Percentile(paced, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(paced, 0.99) * 1e3;
    state.counters["unpaced_median_ms"] = Percentile(unpaced, 0.5) * 1e3;
    state.counters["empty_median_ms"] = Percentile(cleared, 0.5) * 1e3;
}

// Seconds from opening a window to its first frame on screen; `show` draws that frame and
// returns what must live until it is shown.
template <typename Show>
double FirstFrameSeconds(Show&& show) {
    const auto start = Clock::now();
    engine::Window window(GameWindow());
    [[maybe_unused]] const auto kept = show(window);
    window.SwapBuffers();
    glFinish();
    return Seconds(start);
}

double GameStart() {
    return FirstFrameSeconds([](engine::Window& window) {
        auto game = std::make_unique<bench::GameFixture>("bench_window_first", &window);
        game->Step();
        return game;
    });
}

double EmptyStart() {
    return FirstFrameSeconds([](engine::Window& window) {
        ClearWindow(window);
        return 0;
    });
}

void BM_FirstFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("skipped: no display for an OpenGL window");
        return;
    }
    // The process's first window and first game pay for loading the drivers and reading files.
    EmptyStart();
    GameStart();
    std::vector<double> game;
    std::vector<double> empty;
    for (auto _ : state) {
        for (int start = 0; start < kStarts; ++start) {
            empty.push_back(EmptyStart());
            game.push_back(GameStart());
        }
    }
    const double gameMedian = Percentile(game, 0.5);
    const double emptyMedian = Percentile(empty, 0.5);
    state.counters["first_frame_ms"] = gameMedian * 1e3;
    state.counters["empty_first_frame_ms"] = emptyMedian * 1e3;
    state.counters["ratio"] = gameMedian / emptyMedian;
}

BENCHMARK_CAPTURE(BM_WindowFrame, menu, Screen::Menu)
    ->Name("WindowFrame/menu")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame, idle, Screen::Idle)
    ->Name("WindowFrame/idle")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame, busy, Screen::Busy)
    ->Name("WindowFrame/busy")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame)->Name("WindowFrame/first")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
