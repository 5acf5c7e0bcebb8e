// Steady-state cost of updating 10,000 running tweens per frame, as a ratio against a plain
// loop doing the same eased interpolation over 10,000 structs, and the allocations per update.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/tween/tween_manager.h"

namespace {

// Both sides animate the same number of values with the same end values, durations and frame step.
// The plain loop writes through raw pointers into one array, while the manager reaches another
// array through getter and setter callbacks. Each iteration times one update of each, plain first,
// and counts allocations for the manager alone. The library's own time covers both, so the
// counters carry the result.
constexpr int kTweenCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// What a hand-written animation system would keep per animated value.
template <typename T>
struct PlainTween {
    T Start;
    T End;
    float Elapsed;
    float Duration;
    T* Value;
};

template <typename T>
void UpdatePlain(std::vector<PlainTween<T>>& tweens) {
    for (PlainTween<T>& tween : tweens) {
        tween.Elapsed += kFrame;
        // One subtraction is enough because a frame of 1/60 s is shorter than the shortest
        // duration, 0.5 s. The remainder is kept, so the loop does not drift: 0.51 of 0.5
        // continues at 0.01.
        if (tween.Elapsed >= tween.Duration) {
            tween.Elapsed -= tween.Duration;
        }
        const float k = engine::ApplyEase(engine::kDefaultEase, tween.Elapsed / tween.Duration);
        *tween.Value = engine::Interpolate(tween.Start, tween.End, k);
    }
}

// Declared without a body, so a benchmark for another type needs its own specialisation to link.
template <typename T>
T EndValue(int i);
template <>
float EndValue<float>(int i) {
    return static_cast<float>(i % 100);
}
template <>
engine::Vector3 EndValue<engine::Vector3>(int i) {
    return engine::Vector3{static_cast<float>(i % 100), 1.0f, -2.0f};
}

// Durations run from 0.5 s to 2.0 s in steps of 0.25 and repeat every seven tweens, which spreads
// the loop ends over different frames.
float DurationOf(int i) {
    return 0.5f + static_cast<float>(i % 7) * 0.25f;
}

// The context is untyped, so the callback must cast it back to exactly the type whose address was
// passed. Lambdas without captures convert to this function pointer.
double SecondsOf(void (*update)(void*), void* context) {
    const auto begin = std::chrono::steady_clock::now();
    update(context);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

template <typename T>
void BM_TweenUpdate(benchmark::State& state) {
    // Sized once and not resized later, because the tweens keep pointers to its elements.
    std::vector<T> plainValues(kTweenCount, T{});
    std::vector<PlainTween<T>> plain;
    plain.reserve(kTweenCount);
    for (int i = 0; i < kTweenCount; ++i) {
        plain.push_back({T{}, EndValue<T>(i), 0.0f, DurationOf(i), &plainValues[i]});
    }

    engine::TweenManager manager;
    std::vector<T> values(kTweenCount, T{});
    for (int i = 0; i < kTweenCount; ++i) {
        T* value = &values[i];
        manager
            .To<T>([value] { return *value; }, [value](T v) { *value = v; }, EndValue<T>(i),
                   DurationOf(i))
            .SetLoops(-1);
    }
    // One update before measuring keeps any first-update work out of the time and the allocation
    // count.
    manager.Update(kFrame);

    double plainSeconds = 0.0;
    double tweenSeconds = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        plainSeconds += SecondsOf(
            [](void* p) { UpdatePlain(*static_cast<std::vector<PlainTween<T>>*>(p)); }, &plain);
        const bench::AllocationScope scope;
        tweenSeconds += SecondsOf(
            [](void* m) { static_cast<engine::TweenManager*>(m)->Update(kFrame); }, &manager);
        allocations += scope.Count();
        // Together with ClobberMemory this makes the compiler treat both arrays as read, so it
        // cannot drop the writes.
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(plainValues.data());
        benchmark::ClobberMemory();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_us"] = plainSeconds / iterations * 1e6;
    state.counters["tween_us"] = tweenSeconds / iterations * 1e6;
    state.counters["ratio"] = tweenSeconds / plainSeconds;
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / iterations;
    state.counters["running"] = static_cast<double>(manager.RunningCount());
}

BENCHMARK(BM_TweenUpdate<float>)->Name("TweenUpdate/float/10000");
BENCHMARK(BM_TweenUpdate<engine::Vector3>)->Name("TweenUpdate/Vector3/10000");

}  // namespace

BENCHMARK_MAIN();
