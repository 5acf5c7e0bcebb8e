// Cost of a busy frame of the game against an idle one of the same scene, in one run: the
// real content and systems stepped headless at 120 frames per second. Busy: the autoplay
// player keeps balls flying into the nets, goals flash and merges run, and the ready ball
// smokes and burns. Idle: a game waiting with its ball ready and nobody touching it.
// Reported: median and 99th-percentile frame time, the share of each frame step, and heap
// allocations per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/random.h"
#include "engine/ecs/world_extensions.h"
#include "engine/platform/analytics.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/recording_haptics.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine_runtime.h"
#include "game/autoplay/autoplay_player.h"
#include "game/content/game_content.h"
#include "game/frame/ball_records.h"
#include "game/frame/flow_records.h"
#include "game/frame/game_startup.h"
#include "game/persistence/settings_provider.h"
#include "game/ui/vibrator.h"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Where each frame's time goes, by the engine's frame steps; behaviour updates (which run the
// systems groups), routines and late updates are the rest.
struct StepTimes {
    double Input = 0.0;
    double Physics = 0.0;
    double Tweens = 0.0;
    double Render = 0.0;
};

// One game on its own headless runtime, with its data in a folder of its own.
class Game {
public:
    explicit Game(const char* name)
        : _folder(std::filesystem::temp_directory_path() / name),
          _store((std::filesystem::create_directories(_folder), _folder / "settings.json")),
          _analytics(_folder / engine::Analytics::kFileName) {
        game::SettingsProvider::Bind(_store);
        game::Vibrator::Bind(_haptics);
        _staticData = game::LoadStaticData(_runtime.GetScene(), PROJECT_ASSETS_DIR);
        _sceneContext = &game::BuildGameScene(_runtime.GetScene(), *_staticData);
        _startup = &_runtime.GetScene()
                        .CreateObject("GameStartup")
                        .AddComponent<game::GameStartup>(
                            *_staticData, *_sceneContext,
                            game::GameServices{_folder, &_analytics, nullptr});
        TimeSteps();
    }
    ~Game() {
        engine::Scene& scene = _runtime.GetScene();
        for (auto roots = scene.RootObjects(); !roots.empty(); roots = scene.RootObjects()) {
            scene.DestroyImmediate(*roots.front());
        }
        std::filesystem::remove_all(_folder);
    }

    // The settings and haptics services are bound to one game at a time.
    void Bind() {
        game::SettingsProvider::Bind(_store);
        game::Vibrator::Bind(_haptics);
    }
    void Step() { _runtime.Step(kFrame); }
    void StartPlaying() {
        Step();
        engine::WorldExtensions::NewEntityWith<game::HideMenuRequest>(
            *_startup->ApplicationWorld());
        for (int i = 0; i < 240; ++i) {
            Step();
        }
    }
    game::AutoplayPlayer MakePlayer() {
        return game::AutoplayPlayer(*_startup, *_sceneContext, *_staticData, _runtime.Ui(),
                                    game::AutoplaySettings{0.0f, 1, 0});
    }
    engine::Input& GetInput() { return _runtime.GetInput(); }
    // Smoke and fire on the ready ball, as a streak of clean goals has it.
    void SetReadyBallOnFire() {
        if (engine::World* world = _startup->InGameWorld()) {
            for (auto entry :
                 world->GetFilter<game::ReadyForThrowingBallTag, game::BallParticlesLink>()) {
                const auto& particles = entry.Get<game::BallParticlesLink>();
                for (engine::ParticleSystem* effect :
                     {particles.FireParticles.Get(), particles.SmokeParticles.Get()}) {
                    if (effect != nullptr && !effect->IsPlaying()) {
                        effect->Play();
                    }
                }
            }
        }
    }
    StepTimes Times;

private:
    void TimeSteps() {
        engine::FrameLoop& loop = _runtime.Loop();
        loop.SetStep(engine::FrameStep::Input, [this](const engine::FrameTime&) {
            const auto start = Clock::now();
            _runtime.Ui().ProcessInput(_runtime.GetInput());
            Times.Input += Seconds(start);
        });
        loop.SetStep(engine::FrameStep::Physics, [this](const engine::FrameTime& time) {
            const auto start = Clock::now();
            _runtime.Physics().Step(time.DeltaTime);
            Times.Physics += Seconds(start);
        });
        loop.SetStep(engine::FrameStep::Tweens, [this](const engine::FrameTime& time) {
            const auto start = Clock::now();
            _runtime.Tweens().Update(time.DeltaTime);
            Times.Tweens += Seconds(start);
        });
        loop.SetStep(engine::FrameStep::Render, [this](const engine::FrameTime& time) {
            const auto start = Clock::now();
            _runtime.GetRenderer().Render(time);
            Times.Render += Seconds(start);
        });
    }

    std::filesystem::path _folder;
    engine::KeyValueStore _store;
    engine::RecordingHaptics _haptics;
    engine::Analytics _analytics;
    engine::EngineRuntime _runtime{nullptr};
    std::unique_ptr<game::StaticDataProvider> _staticData;
    game::GameSceneContext* _sceneContext = nullptr;
    game::GameStartup* _startup = nullptr;
};

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_BusyFrameAgainstIdle(benchmark::State& state) {
    engine::Random::Shared().Seed(1);
    Game idle("bench_game_frame_idle");
    idle.StartPlaying();
    Game busy("bench_game_frame_busy");
    busy.StartPlaying();
    game::AutoplayPlayer player = busy.MakePlayer();
    std::vector<double> idleFrames;
    std::vector<double> busyFrames;
    std::uint64_t idleAllocations = 0;
    std::uint64_t busyAllocations = 0;
    for (auto _ : state) {
        idle.Bind();
        idle.GetInput().BeginFrame();
        const bench::AllocationScope idleScope;
        auto start = Clock::now();
        idle.Step();
        idleFrames.push_back(Seconds(start));
        idleAllocations += idleScope.Count();

        busy.Bind();
        busy.GetInput().BeginFrame();
        busy.GetInput().ApplyFrame(player.NextFrame(kFrame));
        busy.SetReadyBallOnFire();
        const bench::AllocationScope busyScope;
        start = Clock::now();
        busy.Step();
        busyFrames.push_back(Seconds(start));
        busyAllocations += busyScope.Count();
    }
    const double frames = static_cast<double>(state.iterations());
    double busyTotal = 0.0;
    for (double frame : busyFrames) {
        busyTotal += frame;
    }
    double idleTotal = 0.0;
    for (double frame : idleFrames) {
        idleTotal += frame;
    }
    const StepTimes& steps = busy.Times;
    state.counters["busy_median_us"] = Percentile(busyFrames, 0.5) * 1e6;
    state.counters["busy_p99_us"] = Percentile(busyFrames, 0.99) * 1e6;
    state.counters["idle_median_us"] = Percentile(idleFrames, 0.5) * 1e6;
    state.counters["idle_p99_us"] = Percentile(idleFrames, 0.99) * 1e6;
    state.counters["ratio_median"] = Percentile(busyFrames, 0.5) / Percentile(idleFrames, 0.5);
    state.counters["ratio_mean"] = busyTotal / idleTotal;
    state.counters["share_physics"] = steps.Physics / busyTotal;
    state.counters["share_tweens"] = steps.Tweens / busyTotal;
    state.counters["share_input_ui"] = steps.Input / busyTotal;
    state.counters["share_render_ui_layout"] = steps.Render / busyTotal;
    state.counters["share_systems_behaviours"] =
        1.0 - (steps.Physics + steps.Tweens + steps.Input + steps.Render) / busyTotal;
    state.counters["busy_allocs_per_frame"] = static_cast<double>(busyAllocations) / frames;
    state.counters["idle_allocs_per_frame"] = static_cast<double>(idleAllocations) / frames;
}

BENCHMARK(BM_BusyFrameAgainstIdle)->Name("GameFrame/busy_vs_idle")->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
