/*
 * Runs indexed jobs and queued tasks on standard threads. RunOnWorkers puts one Share on the heap,
 * queues helpers that call Share::Work, and works through the same indices on the calling thread
 * until none is left. Whoever finishes the last index wakes the caller, which rethrows the first
 * recorded exception. Enqueue puts a lone task on the same queue.
 */
#ifdef RINGRAIL_PLAIN_WORKERS
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/jobs/jobs.h"
#include "engine/jobs/workers.h"

namespace rr {
namespace {

// Standard threads taking tasks from one queue: slower than the task library, but every hand-over between threads
// goes through a mutex or an atomic that the thread sanitizer sees.
class Workers {
public:
    explicit Workers(int threads) : count_(threads) {
        // The calling thread counts as one, so 4 threads start 3 and 1 starts none. They start in
        // the body because Serve uses members declared after threads_.
        for (int i = 1; i < threads; ++i) threads_.emplace_back([this] { Serve(); });
    }

    ~Workers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    int Count() const { return count_; }

    void Push(std::function<void()> task) {
        {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

private:
    void Serve() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
                // An empty queue here means stopping_ is set, so tasks still queued at shutdown
                // run before the threads leave.
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            // Runs unlocked, so that other threads can take tasks meanwhile and the task itself
            // can call Push.
            task();
        }
    }

    int count_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
};

int DefaultThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::unique_ptr<Workers>& CurrentWorkers() {
    static auto workers = std::make_unique<Workers>(DefaultThreads());
    return workers;
}

// One call of RunOnWorkers. Helpers that start after the last index was taken leave without touching `fn`.
struct Share {
    size_t count;
    void (*run)(const void*, size_t);
    const void* fn;
    std::atomic<size_t> next{0};
    std::atomic<size_t> unfinished;
    std::mutex mutex;
    std::exception_ptr error;

    Share(size_t count, void (*run)(const void*, size_t), const void* fn)
        : count(count), run(run), fn(fn), unfinished(count) {}

    void Work() {
        const detail::JobScope scope;
        for (size_t index; (index = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                run(fn, index);
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!error) error = std::current_exception();
            }
            // The release half makes what run() wrote visible to the caller's acquire load. Failed
            // indices count too, or the caller would wait forever.
            if (unfinished.fetch_sub(1, std::memory_order_acq_rel) == 1) unfinished.notify_all();
        }
    }
};

}  // namespace

void detail::StartWorkers(int threads) {
    const int count = threads > 0 ? threads : DefaultThreads();
    if (count == WorkerThreads()) return;
    CurrentWorkers().reset();
    CurrentWorkers() = std::make_unique<Workers>(count);
}

int detail::WorkerThreads() { return CurrentWorkers()->Count(); }

void detail::Enqueue(std::function<void()> task) { CurrentWorkers()->Push(std::move(task)); }

void detail::RunOnWorkers(size_t count, void (*run)(const void*, size_t), const void* fn) {
    if (count == 0) return;
    CompleteHeldJobs();
    // A helper may start, or still be notifying, after the caller has returned, so each holds a
    // reference.
    const auto share = std::make_shared<Share>(count, run, fn);
    // The caller works too: a WorkerCount() of 4 and 3 indices give min(3, 2) = 2 helpers. The
    // call can finish even if no helper gets to start.
    const size_t helpers = std::min<size_t>(WorkerCount() - 1, count - 1);
    for (size_t i = 0; i < helpers; ++i) CurrentWorkers()->Push([share] { share->Work(); });
    share->Work();
    for (size_t left; (left = share->unfinished.load(std::memory_order_acquire)) != 0;) share->unfinished.wait(left);
    const std::lock_guard lock(share->mutex);
    if (share->error) std::rethrow_exception(share->error);
}

void detail::RunBothOnWorkers(void (*run)(const void*, size_t), const void* fns) { RunOnWorkers(2, run, fns); }

}  // namespace rr
#endif
