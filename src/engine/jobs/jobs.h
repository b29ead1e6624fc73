#pragma once

#include <cstddef>

namespace rr {

// Threads that run jobs, the calling one included. 0 asks for one for each processor, which is also the default.
void SetWorkerCount(int workers);
int WorkerCount();

namespace detail {
void RunOnWorkers(size_t count, void (*run)(const void* fn, size_t index), const void* fn);
}

// Calls fn(index) for every index below `count`, in any order and on any thread, and returns when all are done.
// An exception from one call is rethrown here.
template <class Fn>
void ParallelFor(size_t count, const Fn& fn) {
    detail::RunOnWorkers(
        count, [](const void* erased, size_t index) { (*static_cast<const Fn*>(erased))(index); }, &fn);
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
