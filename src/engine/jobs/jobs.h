#pragma once

#include <cstddef>
#include <utility>

namespace rr {

// Threads that run jobs, the calling one included. 0 asks for one for each processor, which is also the default.
void SetWorkerCount(int workers);
int WorkerCount();

namespace detail {
void RunOnWorkers(size_t count, void (*run)(const void* fn, size_t index), const void* fn);
void RunBothOnWorkers(void (*run)(const void* fns, size_t which), const void* fns);
}  // namespace detail

// Calls fn(index) for every index below `count`, in any order and on any thread, and returns when all are done.
// An exception from one call is rethrown here.
template <class Fn>
void ParallelFor(size_t count, const Fn& fn) {
    detail::RunOnWorkers(
        count, [](const void* erased, size_t index) { (*static_cast<const Fn*>(erased))(index); }, &fn);
}

// Calls first() and second(), perhaps side by side, and returns when both are done. Either may call this again, so
// that work which splits in two, such as a tree, spreads over the workers from its root.
template <class First, class Second>
void ParallelInvoke(const First& first, const Second& second) {
    const std::pair<const First*, const Second*> both{&first, &second};
    detail::RunBothOnWorkers(
        [](const void* erased, size_t which) {
            const auto& [one, other] = *static_cast<const std::pair<const First*, const Second*>*>(erased);
            which == 0 ? (*one)() : (*other)();
        },
        &both);
}

// Waking the workers costs more than a job of fewer batches than this, so such a job runs on the calling thread.
inline constexpr size_t kMinParallelBatches = 5;
inline constexpr size_t kDefaultBatchSize = 64;
inline constexpr size_t kLightBatchSize = 512;  // for work of a few nanoseconds an item

constexpr size_t BatchCount(size_t count, size_t batchSize) { return (count + batchSize - 1) / batchSize; }

// Calls fn(begin, end) for consecutive runs of `batchSize` indices. The runs never depend on the worker count.
template <class Fn>
void ParallelBatches(size_t count, size_t batchSize, const Fn& fn) {
    const size_t batches = BatchCount(count, batchSize);
    const auto runBatch = [&](size_t batch) {
        const size_t begin = batch * batchSize;
        fn(begin, count - begin < batchSize ? count : begin + batchSize);
    };
    if (batches >= kMinParallelBatches) return ParallelFor(batches, runBatch);
    for (size_t batch = 0; batch < batches; ++batch) runBatch(batch);
}

}  // namespace rr
