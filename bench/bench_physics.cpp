// Cost of one fixed physics step with 40 bouncing balls on a floor among 4 rings and two basket
// nets, as a ratio against the same world without the nets, and the allocations per step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/alloc_counter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cloth.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/ring_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"

namespace {

// Two courts, one without nets and one with them, are built once per run and stepped in turn
// inside the same loop, so a slow spell of the machine tends to reach both sums. Court owns the
// world and the scene, and registers the world as a scene service before it creates any object.
// The counters come from the two separately timed sums, because the library's own time per
// iteration covers both courts together.
constexpr int kBallCount = 40;
constexpr int kRingCount = 4;
constexpr int kStepsPerBounce = 120;

// One world with its scene; balls are thrown up again now and then so they never sleep.
class Court {
public:
    explicit Court(bool withNets) {
        _scene.SetService<engine::PhysicsWorld>(&_world);
        engine::SceneObject& floor = _scene.CreateObject("floor");
        floor.GetTransform().SetPosition(engine::Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(12.0f, 1.0f, 12.0f));
        for (int i = 0; i < kRingCount; ++i) {
            engine::SceneObject& ring = _scene.CreateObject("ring");
            ring.GetTransform().SetPosition(engine::Vector3(-3.0f + 2.0f * i, 2.0f, 0.0f));
            ring.AddComponent<engine::RingCollider>().SetMajorRadius(0.45f);
            // The rings stand at x = -3, -1, 1 and 3; the nets go on the first two.
            if (withNets && i < 2) {
                _nets.push_back(&ring.AddComponent<engine::Cloth>());
            }
        }
        for (int i = 0; i < kBallCount; ++i) {
            engine::SceneObject& ball = _scene.CreateObject("ball");
            // Columns are 0.8 apart and rows 0.6, both wider than the ball diameter of 0.4, so no
            // balls overlap at the start. Ball 23 is in column 3 of row 2, at x = -1.6 and y =
            // 1.7.
            ball.GetTransform().SetPosition(
                engine::Vector3(-4.0f + 0.8f * (i % 10), 0.5f + 0.6f * (i / 10), -0.3f));
            _balls.push_back(&ball.AddComponent<engine::Rigidbody>());
            ball.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        }
        // The nets are wired up last because they refer to the colliders of balls 0 to 2, which
        // must exist by then.
        for (engine::Cloth* net : _nets) {
            net->SetSphereColliders(
                {{_balls[0]->Object().GetComponent<engine::SphereCollider>(), nullptr},
                 {_balls[1]->Object().GetComponent<engine::SphereCollider>(),
                  _balls[2]->Object().GetComponent<engine::SphereCollider>()}});
        }
    }

    void Step() {
        // The counter is tested before it grows, so the very first step launches the balls, then
        // steps 120, 240 and so on. Both courts count alike and launch in the same iteration.
        if (_steps++ % kStepsPerBounce == 0) {
            for (int i = 0; i < kBallCount; ++i) {
                _balls[i]->SetVelocity(engine::Vector3(0.3f * (i % 3 - 1), 4.0f, 0.1f * (i % 5)));
            }
        }
        _world.Step(_world.FixedTimeStep());
    }

private:
    // Declared before the scene, so it is destroyed after the scene that holds its address.
    engine::PhysicsWorld _world;
    engine::Scene _scene;
    std::vector<engine::Rigidbody*> _balls;
    std::vector<engine::Cloth*> _nets;
    int _steps = 0;
};

template <typename F>
double SecondsOf(F&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_PhysicsStep(benchmark::State& state) {
    Court baseline(false);
    Court full(true);
    double baselineSeconds = 0.0;
    double fullSeconds = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        baselineSeconds += SecondsOf([&] { baseline.Step(); });
        // Opened after the baseline step, so allocations of the court without nets are not
        // counted.
        const bench::AllocationScope scope;
        fullSeconds += SecondsOf([&] { full.Step(); });
        allocations += scope.Count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = baselineSeconds / iterations * 1e3;
    state.counters["with_nets_ms"] = fullSeconds / iterations * 1e3;
    state.counters["ratio"] = fullSeconds / baselineSeconds;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / iterations;
}

BENCHMARK(BM_PhysicsStep)->Name("PhysicsStep/40balls/4rings/2nets");

}  // namespace

BENCHMARK_MAIN();
