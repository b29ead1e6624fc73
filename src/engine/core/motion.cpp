/*
 * Reports set one atomic flag, and taking it reads and clears it in a single step, so no report
 * slips between.
 */
#include "engine/core/motion.h"

#include <atomic>

namespace rr {
namespace {

std::atomic<bool> moved = false;

}  // namespace

void ReportMotion() { moved.store(true, std::memory_order_relaxed); }

bool TakeMotion() { return moved.exchange(false, std::memory_order_relaxed); }

}  // namespace rr
