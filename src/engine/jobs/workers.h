#pragma once

#include <cstddef>
#include <functional>

#include "engine/jobs/jobs.h"

// The threads behind jobs.h. Two builds of it exist: one on the task library, and one of plain standard threads that
// the thread sanitizer can follow, since the task library hands work between threads in ways it cannot see.
namespace rr::detail {

// Starts `threads` threads in all, the calling one included, after the old ones have stopped.
void StartWorkers(int threads);
int WorkerThreads();
// Runs task() on some worker, later. Only called with more than one thread.
void Enqueue(std::function<void()> task);

}  // namespace rr::detail
