/*
 * Runs jobs on the task library, inside one arena sized to the chosen thread count. With one
 * worker, RunOnWorkers and RunBothOnWorkers call run() in order on the calling thread; otherwise
 * they can enter the arena, and block until the work is done. A short job starts on the calling
 * thread and may finish there.
 */
#ifndef RINGRAIL_PLAIN_WORKERS
#include <chrono>
#include <memory>

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>
#include <tbb/task_arena.h>

#include "engine/jobs/jobs.h"
#include "engine/jobs/workers.h"

namespace rr {
namespace {

constexpr size_t kMaxShortJob = 24;
constexpr std::chrono::microseconds kCostOfWaking{60};

struct Workers {
    explicit Workers(int threads)
        : count(threads), limit(tbb::global_control::max_allowed_parallelism, threads), arena(threads) {}

    int count;
    tbb::global_control limit;
    tbb::task_arena arena;
};

std::unique_ptr<Workers>& CurrentWorkers() {
    static auto workers = std::make_unique<Workers>(tbb::info::default_concurrency());
    return workers;
}

}  // namespace

void detail::StartWorkers(int threads) {
    const int count = threads > 0 ? threads : tbb::info::default_concurrency();
    if (count == WorkerThreads()) return;
    // Of two live limits the library applies the smaller, so growing from 2 to 8 threads needs the
    // old one destroyed first.
    CurrentWorkers().reset();
    CurrentWorkers() = std::make_unique<Workers>(count);
}

int detail::WorkerThreads() { return CurrentWorkers()->count; }

void detail::Enqueue(std::function<void()> task) { CurrentWorkers()->arena.enqueue(std::move(task)); }

void detail::RunOnWorkers(size_t count, void (*run)(const void*, size_t), const void* fn) {
    CompleteHeldJobs();
    const JobScope scope;
    size_t next = 0;
    if (WorkerCount() == 1) {
        while (next < count) run(fn, next++);
        return;
    }

    // A short job is started here, and handed over only once its pace shows that waking the workers will pay.
    if (count <= kMaxShortJob) {
        const auto start = std::chrono::steady_clock::now();
        // Mean time per finished index times the indices left: 2 of 10 done in 20 us leaves 20 / 2
        // * 8 = 80 us, above the threshold, so the rest is handed over. It divides by `next`, so
        // index 0 must run before this is asked.
        const auto timeLeft = [&] { return (std::chrono::steady_clock::now() - start) / next * (count - next); };
        while (next < count && (next == 0 || timeLeft() < kCostOfWaking)) run(fn, next++);
        if (next == count) return;
    }
    CurrentWorkers()->arena.execute([&] {
        // Starts at `next`, since the indices below it have already run.
        tbb::parallel_for(next, count, [&](size_t index) {
            const JobScope inner;
            run(fn, index);
        });
    });
}

void detail::RunBothOnWorkers(void (*run)(const void*, size_t), const void* fns) {
    CompleteHeldJobs();
    const JobScope scope;
    if (WorkerCount() == 1) {
        run(fns, 0);
        return run(fns, 1);
    }
    CurrentWorkers()->arena.execute([&] {
        tbb::parallel_invoke(
            [&] {
                const JobScope inner;
                run(fns, 0);
            },
            [&] {
                const JobScope inner;
                run(fns, 1);
            });
    });
}

}  // namespace rr
#endif
