#pragma once

#include <ctime>

namespace rr {

// The processor time that the calling thread has used, in seconds: unlike the clock on the wall, it leaves out the
// waits and what other programs took from it, so it measures work on a busy machine.
inline double ThreadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace rr
