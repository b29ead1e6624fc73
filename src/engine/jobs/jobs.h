#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace rr {

// Threads that run jobs, the calling one included. 0 asks for one for each processor, which is also the default.
// Waits for the jobs still running.
void SetWorkerCount(int workers);
int WorkerCount();

namespace detail {
extern constinit thread_local bool insideJob;
}  // namespace detail

// Whether the calling thread is inside the work of a job: a batch of ParallelFor or ParallelBatches, a side of
// ParallelInvoke or the work of ScheduleJob, wherever it runs.
inline bool InsideJob() { return detail::insideJob; }

namespace detail {
struct JobState;

// Work that this thread scheduled and that may still be running: the workers' work that this thread hands out next
// may reach by handle what that work touches, undeclared, so such work begins by completing it. Registered by the
// owner, such as a world, when it first has work in flight, and withdrawn once it has completed it.
using CompleteOwnJobs = void (*)(const void* owner);
void HoldJobs(const void* owner, CompleteOwnJobs complete);
void ReleaseJobs(const void* owner);
// Completes what this thread holds, unless it is inside a job.
void CompleteHeldJobs();

// Marks the calling thread as inside a job while it lives.
class JobScope {
public:
    JobScope();
    ~JobScope();
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;

private:
    bool outer_;
};

void RunOnWorkers(size_t count, void (*run)(const void* fn, size_t index), const void* fn);
void RunBothOnWorkers(void (*run)(const void* fns, size_t which), const void* fns);
}  // namespace detail

// A job that may still be running. Handles are shared: any copy can wait for it.
class JobHandle {
public:
    JobHandle() = default;

    // True for a null handle.
    bool IsCompleted() const;
    // Waits for the job and rethrows, once, what its work threw. Nothing to do for a null or completed handle.
    void Complete();

    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const JobHandle& other) const { return state_ == other.state_; }

private:
    friend JobHandle ScheduleJob(std::span<const JobHandle> after, std::function<void()> work);
    std::shared_ptr<detail::JobState> state_;
};

// Runs work() on the workers once every job of `after` has completed, and returns at once. With one worker it runs
// here, before this returns. The work may itself use ParallelFor.
JobHandle ScheduleJob(std::span<const JobHandle> after, std::function<void()> work);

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
    detail::CompleteHeldJobs();
    const detail::JobScope scope;
    for (size_t batch = 0; batch < batches; ++batch) runBatch(batch);
}

}  // namespace rr
