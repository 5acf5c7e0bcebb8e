// Entity-component-system costs against plain std::vector loops doing the same work.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/ecs/world.h"

namespace {

// Shared by the world, the vectors and the items-processed figures, so both sides of a ratio
// handle the same number of records.
constexpr int Count = 10000;

struct Position {
    float X;
    float Y;
};
struct Velocity {
    float X;
    float Y;
};
struct Scale {
    float Factor;
};

// Plain arrays holding the same records, one vector per type.
struct Vectors {
    std::vector<Position> Positions = std::vector<Position>(Count, Position{0.0f, 0.0f});
    std::vector<Velocity> Velocities = std::vector<Velocity>(Count, Velocity{1.0f, 2.0f});
    std::vector<Scale> Scales = std::vector<Scale>(Count, Scale{0.5f});
};

// The number of record types picks the work, matching the filter passes: with the values above, a
// pass adds 1 to each X for one or two types, and 1 * 0.5 = 0.5 for three.
void VectorPass(Vectors& vectors, int types) {
    for (std::size_t i = 0; i < vectors.Positions.size(); ++i) {
        Position& position = vectors.Positions[i];
        if (types == 1) {
            position.X += 1.0f;
        } else if (types == 2) {
            position.X += vectors.Velocities[i].X;
        } else {
            position.X += vectors.Velocities[i].X * vectors.Scales[i].Factor;
        }
    }
    // Makes the compiler treat the stores to X as observed; without it the loop's results are
    // unused and the work could be optimised away.
    benchmark::ClobberMemory();
}

// Every entity gets all three records, so the one-, two- and three-type filters each match all
// 10000 entities and the passes differ only in the records they touch.
void FillWorld(engine::World& world) {
    for (int i = 0; i < Count; ++i) {
        const engine::Entity entity = world.NewEntity();
        entity.Replace(Position{});
        entity.Replace(Velocity{1.0f, 2.0f});
        entity.Replace(Scale{0.5f});
    }
}

// The overloads share one name so that BM_Filter can call FilterPass for any of its type lists and
// have the filter's type choose the body.
void FilterPass(engine::Filter<Position>& filter) {
    for (auto entry : filter) {
        entry.Get<Position>().X += 1.0f;
    }
    benchmark::ClobberMemory();
}

void FilterPass(engine::Filter<Position, Velocity>& filter) {
    for (auto entry : filter) {
        entry.Get<Position>().X += entry.Get<Velocity>().X;
    }
    benchmark::ClobberMemory();
}

void FilterPass(engine::Filter<Position, Velocity, Scale>& filter) {
    for (auto entry : filter) {
        entry.Get<Position>().X += entry.Get<Velocity>().X * entry.Get<Scale>().Factor;
    }
    benchmark::ClobberMemory();
}

// Times the baseline outside the benchmark's own loop, which can be run only once per state. The
// result is the total for all passes, not a mean.
template <typename F>
double SecondsFor(std::int64_t passes, F&& pass) {
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < passes; ++i) {
        pass();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the measured pass under the benchmark's clock, then the same number of baseline
// passes, and reports their time ratio and the steady-state allocations per measured pass.
template <typename Measured, typename Baseline>
void RunAgainstBaseline(benchmark::State& state, Measured&& measured, Baseline&& baseline) {
    measured();  // storage grows once; later passes reuse it
    // Opened after the warm-up pass, so that first growth of storage is not charged to the
    // measured passes.
    const bench::AllocationScope allocations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        measured();
    }
    const double measuredSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read before the baseline runs and before the counters are filled, as allocations made by
    // either would otherwise be counted too.
    const auto allocationCount = allocations.Count();
    const std::int64_t passes = state.iterations();
    const double baselineSeconds = SecondsFor(passes, baseline);
    // Both times cover the same number of passes, so the totals divide directly: 3 ms against 2 ms
    // gives 1.5, and a figure below 1 means the measured pass was faster than the vectors.
    state.counters["vs_vector"] = measuredSeconds / baselineSeconds;
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocationCount) / static_cast<double>(passes);
    state.SetItemsProcessed(passes * Count);
}

// The argument, 1 to 3, is the number of record types. This reports the vector loop on its own,
// without a ratio.
void BM_VectorLoop(benchmark::State& state) {
    Vectors vectors;
    const int types = static_cast<int>(state.range(0));
    for (auto _ : state) {
        VectorPass(vectors, types);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_VectorLoop)->Arg(1)->Arg(2)->Arg(3);

// The counterparts of the FilterPass overloads: the arithmetic must stay the same in both, or the
// two ways of iterating could not be compared.
void ForEachPass(engine::Filter<Position>& filter) {
    filter.ForEach([](Position& position) { position.X += 1.0f; });
    benchmark::ClobberMemory();
}

void ForEachPass(engine::Filter<Position, Velocity>& filter) {
    filter.ForEach([](Position& position, Velocity& velocity) { position.X += velocity.X; });
    benchmark::ClobberMemory();
}

void ForEachPass(engine::Filter<Position, Velocity, Scale>& filter) {
    filter.ForEach([](Position& position, Velocity& velocity, Scale& scale) {
        position.X += velocity.X * scale.Factor;
    });
    benchmark::ClobberMemory();
}

// The same work through a range-for (what systems write) or through ForEach, which walks
// each run of records with plain pointers.
template <bool UseForEach, typename... Ts>
void BM_Filter(benchmark::State& state) {
    engine::World world;
    FillWorld(world);
    auto& filter = world.GetFilter<Ts...>();
    Vectors vectors;
    // The length of the type list selects the matching vector loop, so <Position, Velocity> is
    // measured against VectorPass with 2.
    constexpr int types = sizeof...(Ts);
    auto pass = [&filter] {
        // Decided at compile time, so the choice of iteration style adds no branch to the measured
        // pass.
        if constexpr (UseForEach) {
            ForEachPass(filter);
        } else {
            FilterPass(filter);
        }
    };
    RunAgainstBaseline(state, pass, [&] { VectorPass(vectors, types); });
}
BENCHMARK(BM_Filter<false, Position>)->Name("BM_FilterIteration/1");
BENCHMARK(BM_Filter<false, Position, Velocity>)->Name("BM_FilterIteration/2");
BENCHMARK(BM_Filter<false, Position, Velocity, Scale>)->Name("BM_FilterIteration/3");
BENCHMARK(BM_Filter<true, Position>)->Name("BM_FilterForEach/1");
BENCHMARK(BM_Filter<true, Position, Velocity>)->Name("BM_FilterForEach/2");
BENCHMARK(BM_Filter<true, Position, Velocity, Scale>)->Name("BM_FilterForEach/3");

// Reads through entity handles rather than a filter: the path of code that keeps entities.
void BM_EntityRecordRead(benchmark::State& state) {
    engine::World world;
    FillWorld(world);
    std::vector<engine::Entity> entities;
    // The handles are gathered before timing starts, so the measured pass pays for the lookup
    // through each handle and not for walking the filter.
    for (engine::Entity entity : world.GetFilter<Position>()) {
        entities.push_back(entity);
    }
    Vectors vectors;
    RunAgainstBaseline(
        state,
        [&] {
            for (engine::Entity entity : entities) {
                entity.Get<Position>().X += 1.0f;
            }
            benchmark::ClobberMemory();
        },
        [&] { VectorPass(vectors, 1); });
}
BENCHMARK(BM_EntityRecordRead);

// Baseline: the same number of structs appended to a reserved vector and cleared.
void AppendAndClear(std::vector<Velocity>& velocities) {
    // The caller has reserved Count elements and clear keeps the capacity, so no pass reallocates.
    for (int i = 0; i < Count; ++i) {
        velocities.push_back(Velocity{1.0f, 2.0f});
    }
    // Must come before the clear: it makes the compiler assume the appended elements' storage is
    // used.
    benchmark::DoNotOptimize(velocities.data());
    velocities.clear();
}

void BM_RecordAddRemove(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Entity> entities;
    for (int i = 0; i < Count; ++i) {
        entities.push_back(world.NewEntity());
        // Position stays for the whole run, so an entity still holds a record after its Velocity
        // is deleted.
        entities.back().Replace(Position{});
    }
    // The returned filter is not used here. It is requested so that the world has a filter whose
    // matches change with each Velocity added or deleted below.
    world.GetFilter<Position, Velocity>();
    std::vector<Velocity> velocities;
    velocities.reserve(Count);
    RunAgainstBaseline(
        state,
        [&] {
            for (engine::Entity entity : entities) {
                entity.Replace(Velocity{1.0f, 2.0f});
            }
            // A second loop, so all 10000 entities hold a Velocity before the first is deleted.
            // Each pass ends as it began, with Position alone, which lets the next one add again.
            for (engine::Entity entity : entities) {
                entity.Del<Velocity>();
            }
        },
        [&] { AppendAndClear(velocities); });
}
BENCHMARK(BM_RecordAddRemove);

void BM_EntityCreateDestroy(benchmark::State& state) {
    engine::World world;
    world.GetFilter<Position>();
    std::vector<engine::Entity> entities;
    // Reserved up front so that the list of handles adds no allocations of its own to those
    // counted for the world.
    entities.reserve(Count);
    std::vector<Velocity> velocities;
    velocities.reserve(Count);
    RunAgainstBaseline(
        state,
        [&] {
            for (int i = 0; i < Count; ++i) {
                entities.push_back(world.NewEntity());
                entities.back().Replace(Position{});
            }
            for (engine::Entity entity : entities) {
                entity.Destroy();
            }
            // Drops the handles of destroyed entities; if they stayed, the next pass would call
            // Destroy on them again and the list would outgrow its reserve.
            entities.clear();
        },
        [&] { AppendAndClear(velocities); });
}
BENCHMARK(BM_EntityCreateDestroy);

}  // namespace

BENCHMARK_MAIN();
