// Frames of the game: the real content and systems stepped headless at 120 frames per second.
// Menu: the start screen with nobody touching it. Idle: a game waiting with its ball ready.
// Busy: the autoplay player keeps balls flying into the nets, goals flash and merges run, and
// the ready ball smokes and burns. Aiming: a finger holds the ready ball pulled back, the aim
// shown. Flight: the frames of the autoplay player's throws from shortly after the ball leaves
// until before it reaches the baskets, nobody touching the next ball meanwhile (the frames in
// between, and a pause after each flight in which the throw's outcome plays out, are untimed).
// GameFrame/menu, /idle, /busy, /aiming and /flight each report the median, 99th-percentile and
// mean frame time, heap allocations per frame, the share of each frame step, the ratio to one
// step of a plain Bullet world measured in the same iterations, how many simulated seconds pass
// per wall second, and the saves' share: the saved games written in the measured frames times
// the mean time of writing that game once more with the same writer to the same disk, over the
// frames' time. GameFrame/busy_vs_idle reports the busy frame against the idle one;
// GameFrame/idle_9x4_vs_3x4 and /aiming_9x4_vs_3x4 the idle and aiming frames of a field of 9
// stacks of 4 baskets against those of the shipped 3 stacks of 4;
// GameFrame/busy_saves_on_frame_vs_writer busy frames whose saves go to the file writer's thread
// against busy frames that write them on the frame, as the game did before.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/alloc_counter.h"
#include "bench/game_fixture.h"
#include "bench/statistics.h"
#include "engine/core/random.h"

namespace {

using bench::kFrame;
using bench::Percentile;
using bench::Sum;
using Clock = std::chrono::steady_clock;
// Writes of the saved game timed to find the cost of one.
constexpr int kTimedSaves = 20;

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

// A headless game whose frame steps are timed one by one; the untimed frames leave the times
// as they were.
class Game : public bench::GameFixture {
public:
    explicit Game(const char* name, bench::FieldShape field = {},
                  engine::FileWriter::Mode writes = engine::FileWriter::Mode::OwnThread)
        : GameFixture(name, nullptr, writes, field) {
        TimeSteps();
    }

    // One whole frame of the player's input, outside any measurement; returns that input.
    engine::InputFrame PlayUntimed(game::AutoplayPlayer& player) {
        const engine::InputFrame frame = player.NextFrame(kFrame);
        StepUntimed(frame);
        return frame;
    }
    // Frames nobody touches, outside any measurement.
    void WaitUntimed(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepUntimed({});
        }
    }
    StepTimes Times;

private:
    void StepUntimed(const engine::InputFrame& frame) {
        const StepTimes kept = Times;
        GetInput().ApplyFrame(frame);
        Step();
        GetInput().BeginFrame();
        Times = kept;
    }
    void TimeSteps() {
        engine::EngineRuntime& runtime = Runtime();
        engine::FrameLoop& loop = runtime.Loop();
        loop.SetStep(engine::FrameStep::Input, [this, &runtime](const engine::FrameTime&) {
            const auto start = Clock::now();
            runtime.Ui().ProcessInput(runtime.GetInput());
            Times.Input += Seconds(start);
        });
        loop.SetStep(engine::FrameStep::Physics, [this, &runtime](const engine::FrameTime& time) {
            const auto start = Clock::now();
            runtime.Physics().Step(time.DeltaTime);
            Times.Physics += Seconds(start);
        });
        loop.SetStep(engine::FrameStep::Tweens, [this, &runtime](const engine::FrameTime& time) {
            const auto start = Clock::now();
            runtime.Tweens().Update(time.DeltaTime);
            Times.Tweens += Seconds(start);
        });
        loop.SetStep(engine::FrameStep::Render, [this, &runtime](const engine::FrameTime& time) {
            const auto start = Clock::now();
            runtime.GetRenderer().Render(time);
            Times.Render += Seconds(start);
        });
    }
};

// The yardstick of every frame figure: a plain Bullet world of a floor and four resting balls,
// stepped with no engine around it; one step of it is timed per frame.
class PlainBulletWorld {
public:
    PlainBulletWorld() {
        _world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        AddBody(_floorShape, 0.0f, btVector3(0.0f, 0.0f, 0.0f));
        for (int i = 0; i < 4; ++i) {
            AddBody(_ballShape, 0.6f, btVector3(-1.5f + 1.0f * static_cast<float>(i), 0.25f, 0.0f));
        }
    }
    ~PlainBulletWorld() {
        for (const auto& body : _bodies) {
            _world.removeRigidBody(body.get());
        }
    }
    void Step() { _world.stepSimulation(kFrame, 0); }

private:
    void AddBody(btCollisionShape& shape, float mass, const btVector3& position) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) {
            shape.calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        _bodies.push_back(std::make_unique<btRigidBody>(info));
        _bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(_bodies.back().get());
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    btStaticPlaneShape _floorShape{btVector3(0.0f, 1.0f, 0.0f), 0.0f};
    btSphereShape _ballShape{0.25f};
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

// Frames of one game, each beside one plain Bullet step timed in the same iteration.
struct FrameRun {
    std::vector<double> Frames;
    std::vector<double> BulletSteps;
    std::uint64_t Allocations = 0;
    int Saves = 0;
    double SaveSeconds = 0.0;  // the mean of one save, timed after the frames
};

// Prepares the frame's input (outside the timing) before each measured frame.
template <typename PrepareFrame>
FrameRun MeasureFrames(benchmark::State& state, Game& game, PrepareFrame&& prepare) {
    PlainBulletWorld bullet;
    FrameRun run;
    game.Times = {};
    for (auto _ : state) {
        // The untimed step brings Bullet back into the caches the last frame took.
        bullet.Step();
        auto start = Clock::now();
        bullet.Step();
        run.BulletSteps.push_back(Seconds(start));

        game.GetInput().BeginFrame();
        prepare();
        const int saves = game.Saves().Count;
        const bench::AllocationScope scope;
        start = Clock::now();
        game.Step();
        const double seconds = Seconds(start);
        run.Allocations += scope.Count();
        run.Frames.push_back(seconds);
        run.Saves += game.Saves().Count - saves;
    }
    run.SaveSeconds = run.Saves > 0 ? game.MeanSaveSeconds(kTimedSaves) : 0.0;
    return run;
}

void ReportShares(benchmark::State& state, const StepTimes& steps, double total) {
    state.counters["share_physics"] = steps.Physics / total;
    state.counters["share_tweens"] = steps.Tweens / total;
    state.counters["share_input_ui"] = steps.Input / total;
    state.counters["share_render_ui_layout"] = steps.Render / total;
    state.counters["share_systems_behaviours"] =
        1.0 - (steps.Physics + steps.Tweens + steps.Input + steps.Render) / total;
}

void Report(benchmark::State& state, const FrameRun& run, const StepTimes& steps) {
    const double total = Sum(run.Frames);
    const double median = Percentile(run.Frames, 0.5);
    const double bulletMedian = Percentile(run.BulletSteps, 0.5);
    state.counters["median_us"] = median * 1e6;
    state.counters["p99_us"] = Percentile(run.Frames, 0.99) * 1e6;
    state.counters["mean_us"] = total / static_cast<double>(run.Frames.size()) * 1e6;
    state.counters["saves_share"] = run.Saves * run.SaveSeconds / total;
    state.counters["allocs_per_frame"] =
        static_cast<double>(run.Allocations) / static_cast<double>(run.Frames.size());
    state.counters["bullet_median_us"] = bulletMedian * 1e6;
    state.counters["ratio_to_bullet_median"] = median / bulletMedian;
    state.counters["ratio_to_bullet_mean"] = total / Sum(run.BulletSteps);
    state.counters["sim_seconds_per_second"] =
        static_cast<double>(run.Frames.size()) * kFrame / total;
    ReportShares(state, steps, total);
}

void BM_MenuFrame(benchmark::State& state) {
    engine::Random::Shared().Seed(1);
    Game menu("bench_game_frame_menu");
    menu.Settle();
    const FrameRun run = MeasureFrames(state, menu, [] {});
    Report(state, run, menu.Times);
}

void BM_IdleFrame(benchmark::State& state) {
    engine::Random::Shared().Seed(1);
    Game idle("bench_game_frame_idle");
    idle.StartPlaying();
    const FrameRun run = MeasureFrames(state, idle, [] {});
    Report(state, run, idle.Times);
}

void BM_BusyFrame(benchmark::State& state) {
    engine::Random::Shared().Seed(1);
    Game busy("bench_game_frame_busy");
    busy.StartPlaying();
    game::AutoplayPlayer player = busy.MakePlayer();
    const FrameRun run = MeasureFrames(state, busy, [&] {
        busy.GetInput().ApplyFrame(player.NextFrame(kFrame));
        busy.SetReadyBallOnFire();
    });
    Report(state, run, busy.Times);
}

void BM_AimingFrame(benchmark::State& state) {
    engine::Random::Shared().Seed(1);
    Game aiming("bench_game_frame_aiming");
    aiming.StartPlaying();
    game::AutoplayPlayer player = aiming.MakePlayer();
    engine::InputFrame hold;
    while (!hold.PointerHeld || hold.PointerDown) {
        hold = aiming.PlayUntimed(player);
    }
    const FrameRun run = MeasureFrames(state, aiming, [&] { aiming.GetInput().ApplyFrame(hold); });
    Report(state, run, aiming.Times);
}

void BM_FlightFrame(benchmark::State& state) {
    // Frames after the throw: the new ball has been spawned by the first, the thrown one is
    // still rising by the last.
    constexpr int kFirst = 10;
    constexpr int kLast = 40;
    // The player keeps its hands off from the throw to the last measured frame, and then waits this
    // long before the next throw, so the ball's landing, goal, merges, new baskets and save fall
    // outside the next flight's frames.
    constexpr int kQuietFrames = 480;
    engine::Random::Shared().Seed(1);
    Game flight("bench_game_frame_flight");
    flight.StartPlaying();
    game::AutoplayPlayer player = flight.MakePlayer();
    int sinceThrow = -1;
    const auto advance = [&](const engine::InputFrame& frame) {
        sinceThrow = frame.PointerUp ? 0 : (sinceThrow >= 0 ? sinceThrow + 1 : -1);
    };
    const FrameRun run = MeasureFrames(state, flight, [&] {
        while (sinceThrow + 1 < kFirst || sinceThrow + 1 >= kLast) {
            if (sinceThrow + 1 == kLast) {
                flight.WaitUntimed(kQuietFrames);
            }
            if (sinceThrow >= 0 && sinceThrow + 1 < kFirst) {
                flight.WaitUntimed(1);
                advance({});
            } else {
                advance(flight.PlayUntimed(player));
            }
        }
        advance({});
    });
    Report(state, run, flight.Times);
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
        idle.GetInput().BeginFrame();
        const bench::AllocationScope idleScope;
        auto start = Clock::now();
        idle.Step();
        const double idleSeconds = Seconds(start);
        idleAllocations += idleScope.Count();
        idleFrames.push_back(idleSeconds);

        busy.GetInput().BeginFrame();
        busy.GetInput().ApplyFrame(player.NextFrame(kFrame));
        busy.SetReadyBallOnFire();
        const bench::AllocationScope busyScope;
        start = Clock::now();
        busy.Step();
        const double busySeconds = Seconds(start);
        busyAllocations += busyScope.Count();
        busyFrames.push_back(busySeconds);
    }
    const double frames = static_cast<double>(state.iterations());
    const double busyTotal = Sum(busyFrames);
    const double idleTotal = Sum(idleFrames);
    state.counters["busy_median_us"] = Percentile(busyFrames, 0.5) * 1e6;
    state.counters["busy_p99_us"] = Percentile(busyFrames, 0.99) * 1e6;
    state.counters["idle_median_us"] = Percentile(idleFrames, 0.5) * 1e6;
    state.counters["idle_p99_us"] = Percentile(idleFrames, 0.99) * 1e6;
    state.counters["ratio_median"] = Percentile(busyFrames, 0.5) / Percentile(idleFrames, 0.5);
    state.counters["ratio_mean"] = busyTotal / idleTotal;
    ReportShares(state, busy.Times, busyTotal);
    state.counters["busy_allocs_per_frame"] = static_cast<double>(busyAllocations) / frames;
    state.counters["idle_allocs_per_frame"] = static_cast<double>(idleAllocations) / frames;
}

// Busy frames whose saves are written on the frame, as they were before the file writer, against
// busy frames whose saves go to the writer's thread, stepped in turn.
void BM_BusyFrameSavesOnTheFrameAgainstTheWriter(benchmark::State& state) {
    engine::Random::Shared().Seed(1);
    Game onFrame("bench_game_frame_busy_on_frame", {}, engine::FileWriter::Mode::Inline);
    onFrame.StartPlaying();
    Game offFrame("bench_game_frame_busy_off_frame");
    offFrame.StartPlaying();
    game::AutoplayPlayer onFramePlayer = onFrame.MakePlayer();
    game::AutoplayPlayer offFramePlayer = offFrame.MakePlayer();
    std::vector<double> onFrameFrames;
    std::vector<double> offFrameFrames;
    const auto step = [](Game& game, game::AutoplayPlayer& player, std::vector<double>& frames) {
        game.GetInput().BeginFrame();
        game.GetInput().ApplyFrame(player.NextFrame(kFrame));
        game.SetReadyBallOnFire();
        const auto start = Clock::now();
        game.Step();
        frames.push_back(Seconds(start));
    };
    for (auto _ : state) {
        step(onFrame, onFramePlayer, onFrameFrames);
        step(offFrame, offFramePlayer, offFrameFrames);
    }
    for (const auto& [name, frames] :
         {std::pair{"on_frame", &onFrameFrames}, std::pair{"off_frame", &offFrameFrames}}) {
        state.counters[std::string(name) + "_median_us"] = Percentile(*frames, 0.5) * 1e6;
        state.counters[std::string(name) + "_p99_us"] = Percentile(*frames, 0.99) * 1e6;
        state.counters[std::string(name) + "_max_us"] = Percentile(*frames, 1.0) * 1e6;
    }
    state.counters["ratio_p99"] =
        Percentile(offFrameFrames, 0.99) / Percentile(onFrameFrames, 0.99);
    state.counters["ratio_mean"] = Sum(offFrameFrames) / Sum(onFrameFrames);
}

// The frames of a wide field against those of the shipped one, measured alternately; aiming
// holds the ready ball pulled back as the player would throw it.
void MeasureWideAgainstShipped(benchmark::State& state, bool aiming) {
    engine::Random::Shared().Seed(1);
    Game shipped("bench_game_frame_shipped_field", bench::FieldShape{3, 4});
    Game wide("bench_game_frame_wide_field", bench::FieldShape{9, 4});
    std::vector<Game*> games{&shipped, &wide};
    std::vector<engine::InputFrame> holds(games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i]->StartPlaying();
        game::AutoplayPlayer player = games[i]->MakePlayer();
        while (aiming && (!holds[i].PointerHeld || holds[i].PointerDown)) {
            holds[i] = games[i]->PlayUntimed(player);
        }
    }
    std::vector<std::vector<double>> frames(games.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < games.size(); ++i) {
            games[i]->GetInput().BeginFrame();
            games[i]->GetInput().ApplyFrame(holds[i]);
            const auto start = Clock::now();
            games[i]->Step();
            frames[i].push_back(Seconds(start));
        }
    }
    state.counters["shipped_median_us"] = Percentile(frames[0], 0.5) * 1e6;
    state.counters["wide_median_us"] = Percentile(frames[1], 0.5) * 1e6;
    state.counters["ratio_median"] = Percentile(frames[1], 0.5) / Percentile(frames[0], 0.5);
    state.counters["ratio_mean"] = Sum(frames[1]) / Sum(frames[0]);
}

void BM_WideIdleAgainstShipped(benchmark::State& state) {
    MeasureWideAgainstShipped(state, false);
}

void BM_WideAimingAgainstShipped(benchmark::State& state) {
    MeasureWideAgainstShipped(state, true);
}

BENCHMARK(BM_MenuFrame)->Name("GameFrame/menu")->Iterations(3000);
BENCHMARK(BM_IdleFrame)->Name("GameFrame/idle")->Iterations(3000);
BENCHMARK(BM_BusyFrame)->Name("GameFrame/busy")->Iterations(3000);
BENCHMARK(BM_AimingFrame)->Name("GameFrame/aiming")->Iterations(3000);
BENCHMARK(BM_FlightFrame)->Name("GameFrame/flight")->Iterations(3000);
BENCHMARK(BM_BusyFrameAgainstIdle)->Name("GameFrame/busy_vs_idle")->Iterations(3000);
BENCHMARK(BM_BusyFrameSavesOnTheFrameAgainstTheWriter)
    ->Name("GameFrame/busy_saves_on_frame_vs_writer")
    ->Iterations(3000);
BENCHMARK(BM_WideIdleAgainstShipped)->Name("GameFrame/idle_9x4_vs_3x4")->Iterations(3000);
BENCHMARK(BM_WideAimingAgainstShipped)->Name("GameFrame/aiming_9x4_vs_3x4")->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
