#include "engine/jobs/jobs.h"

#include <memory>

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

namespace rr {
namespace {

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

void SetWorkerCount(int workers) {
    const int count = workers > 0 ? workers : tbb::info::default_concurrency();
    if (count == WorkerCount()) return;
    CurrentWorkers().reset();
    CurrentWorkers() = std::make_unique<Workers>(count);
}

int WorkerCount() { return CurrentWorkers()->count; }

void detail::RunOnWorkers(size_t count, void (*run)(const void*, size_t), const void* fn) {
    if (count == 1 || WorkerCount() == 1) {
        for (size_t index = 0; index < count; ++index) run(fn, index);
        return;
    }
    CurrentWorkers()->arena.execute(
        [&] { tbb::parallel_for(size_t{0}, count, [&](size_t index) { run(fn, index); }); });
}

}  // namespace rr
