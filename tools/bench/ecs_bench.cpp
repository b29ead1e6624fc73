/*
 * Times ECS updates, random reads and entity churn over 100,000 entities, with plain-array
 * versions of the update and the random read to compare against. Each benchmark builds its data
 * and hands one pass over it to PerEntity, which repeats the pass and reports the time per entity.
 * The BENCHMARK lines register them with the library, and RunEcsBench runs those that the
 * arguments select.
 */
#include <numeric>
#include <random>

#include <benchmark/benchmark.h>

#include "bench.h"
#include "engine/ecs/ecs.h"

namespace rr {
namespace {

constexpr int kEntities = 100'000;
constexpr float kStep = 1 / 60.0f;

struct Place {
    Vec3 value;
};
struct Pace {
    Vec3 value{1, 2, 3};
};
struct Life {
    int value = 100;
};

// The two flags scale kEntities by the number of iterations and then invert the rate, so "each" is
// seconds per entity: a pass of 1 ms shows as 10 ns. ClobberMemory keeps the compiler from
// dropping the stores of a pass.
template <class Fn>
void PerEntity(benchmark::State& state, Fn&& pass) {
    for (auto _ : state) {
        pass();
        benchmark::ClobberMemory();
    }
    state.counters["each"] = {kEntities, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

// The fixed seed gives the array and the world the same visiting order, as both have kEntities
// items.
template <class T>
std::vector<T> Shuffled(std::vector<T> items) {
    std::ranges::shuffle(items, std::mt19937(1));
    return items;
}

std::vector<Entity> Populate(World& world) {
    std::vector<Entity> entities(kEntities);
    for (Entity& entity : entities) entity = world.Create(Place{}, Pace{}, Life{});
    return entities;
}

void UpdateArrays(benchmark::State& state) {
    std::vector<Place> places(kEntities);
    const std::vector<Pace> paces(kEntities);
    // Lets the pointer escape, so that ClobberMemory covers the array too.
    benchmark::DoNotOptimize(places.data());
    benchmark::DoNotOptimize(paces.data());
    PerEntity(state, [&] {
        for (int i = 0; i < kEntities; ++i) places[i].value += paces[i].value * kStep;
    });
}

void UpdateWorld(benchmark::State& state) {
    World world;
    Populate(world);
    PerEntity(state, [&] {
        world.Each<Place, const Pace>().Run([](Place& place, const Pace& pace) { place.value += pace.value * kStep; });
    });
}

void RandomReadArray(benchmark::State& state) {
    std::vector<Place> places(kEntities);
    benchmark::DoNotOptimize(places.data());
    std::vector<int> indices(kEntities);
    std::iota(indices.begin(), indices.end(), 0);
    // The capture is evaluated once, before the timed loop, so shuffling costs the figure nothing.
    PerEntity(state, [&, order = Shuffled(indices)] {
        float sum = 0;
        for (const int index : order) sum += places[index].value.x;
        benchmark::DoNotOptimize(sum);
    });
}

void RandomReadWorld(benchmark::State& state) {
    World world;
    PerEntity(state, [&, order = Shuffled(Populate(world))] {
        float sum = 0;
        for (const Entity entity : order) sum += world.Get<Place>(entity).value.x;
        benchmark::DoNotOptimize(sum);
    });
}

void CreateAndDestroy(benchmark::State& state) {
    World world;
    // Here Populate is part of the pass, its vector of handles included.
    PerEntity(state, [&] {
        for (const Entity entity : Populate(world)) world.Destroy(entity);
    });
}

BENCHMARK(UpdateArrays);
BENCHMARK(UpdateWorld);
BENCHMARK(RandomReadArray);
BENCHMARK(RandomReadWorld);
BENCHMARK(CreateAndDestroy);

int RunEcsBench(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

RR_BENCH("ecs", "100,000 entities: each cost beside the same work on plain arrays", RunEcsBench);

}  // namespace
}  // namespace rr
