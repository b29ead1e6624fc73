/*
 * Runs scheduled jobs in the order of their dependencies. ScheduleJob registers a new job with
 * each unfinished predecessor and counts them as blockers; whoever removes the last blocker calls
 * Start, and Finish runs the work, publishes the result and unblocks the successors. Apart from
 * that, each thread keeps a list of owners whose jobs CompleteHeldJobs waits for.
 */
#include "engine/jobs/jobs.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/jobs/workers.h"

namespace rr {
namespace detail {

constinit thread_local bool insideJob = false;

namespace {

// Jobs scheduled and not yet finished, over every world.
std::atomic<int> jobsInFlight{0};

}  // namespace

namespace {
// Null until the thread first calls HoldJobs, so other threads pay for a pointer test only.
constinit thread_local std::vector<std::pair<const void*, CompleteOwnJobs>>* held = nullptr;
}  // namespace

void HoldJobs(const void* owner, CompleteOwnJobs complete) {
    thread_local std::vector<std::pair<const void*, CompleteOwnJobs>> owners;
    held = &owners;
    owners.emplace_back(owner, complete);
}

void ReleaseJobs(const void* owner) {
    if (held) std::erase_if(*held, [&](const auto& entry) { return entry.first == owner; });
}

void CompleteHeldJobs() {
    if (insideJob || !held) return;
    while (!held->empty()) {
        // Copied out of the list, because completing may itself release the owner. Releasing again
        // below is harmless and makes sure that this entry goes.
        const auto [owner, complete] = held->back();
        complete(owner);
        ReleaseJobs(owner);
    }
}

// Remembers the outer value, so a nested scope does not clear the mark when it ends.
JobScope::JobScope() : outer_(insideJob) { insideJob = true; }
JobScope::~JobScope() { insideJob = outer_; }

struct JobState {
    std::function<void()> work;
    std::atomic<int> blockers{1};  // unfinished jobs it waits for, and one for its scheduling
    std::atomic<bool> done{false};
    std::mutex mutex;  // for the two below
    std::vector<std::shared_ptr<JobState>> successors;
    std::exception_ptr error;
};

namespace {

void Start(const std::shared_ptr<JobState>& job);

void Finish(const std::shared_ptr<JobState>& job) {
    {
        JobScope scope;
        try {
            job->work();
        } catch (...) {
            const std::lock_guard lock(job->mutex);
            job->error = std::current_exception();
        }
    }
    // Frees what the work captured before anyone can see the job as done.
    job->work = nullptr;
    std::vector<std::shared_ptr<JobState>> successors;
    {
        // ScheduleJob tests done under this same lock, so a new successor is either in the list
        // taken here or sees the job as done. Otherwise it could be added too late and never
        // start. Successors start even if the work threw.
        const std::lock_guard lock(job->mutex);
        job->done.store(true, std::memory_order_release);
        successors.swap(job->successors);
    }
    job->done.notify_all();
    for (const auto& next : successors) {
        if (next->blockers.fetch_sub(1, std::memory_order_acq_rel) == 1) Start(next);
    }
    if (jobsInFlight.fetch_sub(1, std::memory_order_acq_rel) == 1) jobsInFlight.notify_all();
}

void Start(const std::shared_ptr<JobState>& job) {
    if (WorkerThreads() == 1) return Finish(job);
    Enqueue([job] { Finish(job); });
}

}  // namespace
}  // namespace detail

void SetWorkerCount(int workers) {
    // Must not be called from a scheduled job's work: that job counts as in flight until its work
    // has returned.
    for (int left; (left = detail::jobsInFlight.load(std::memory_order_acquire)) != 0;) {
        detail::jobsInFlight.wait(left);
    }
    detail::StartWorkers(workers);
}

int WorkerCount() { return detail::WorkerThreads(); }

bool JobHandle::IsCompleted() const { return !state_ || state_->done.load(std::memory_order_acquire); }

void JobHandle::Complete() {
    if (!state_) return;
    state_->done.wait(false, std::memory_order_acquire);
    std::exception_ptr error;
    {
        const std::lock_guard lock(state_->mutex);
        // Taking the error out under the lock lets just one of the handles' Complete calls rethrow
        // it.
        std::swap(error, state_->error);
    }
    if (error) std::rethrow_exception(error);
}

JobHandle ScheduleJob(std::span<const JobHandle> after, std::function<void()> work) {
    JobHandle handle;
    handle.state_ = std::make_shared<detail::JobState>();
    detail::JobState& job = *handle.state_;
    job.work = std::move(work);
    detail::jobsInFlight.fetch_add(1, std::memory_order_acq_rel);
    for (const JobHandle& earlier : after) {
        if (!earlier.state_ || earlier.state_.get() == &job) continue;
        const std::lock_guard lock(earlier.state_->mutex);
        if (earlier.state_->done.load(std::memory_order_relaxed)) continue;
        job.blockers.fetch_add(1, std::memory_order_relaxed);
        earlier.state_->successors.push_back(handle.state_);
    }
    // Drops the scheduling blocker, which kept predecessors that finished during the loop from
    // starting the job early. With two unfinished predecessors the count goes from 3 to 2 here,
    // and the second one to finish finds 1 and starts it.
    if (job.blockers.fetch_sub(1, std::memory_order_acq_rel) == 1) detail::Start(handle.state_);
    return handle;
}

}  // namespace rr
